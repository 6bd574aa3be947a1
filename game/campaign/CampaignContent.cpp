/*
 * Turns the campaign's JSON into records the game can use, and stops at the first value that
 * breaks a rule. LoadCampaignContent opens the document and hands the four starters, then the
 * ladder, to ReadTournament, which passes its rounds one by one to ReadRound. The loaded species,
 * stage and controller tables travel along as References, so names become ids or pointers at once.
 * One set of names runs through the whole load, which is how a starter and a ladder tournament are
 * kept from sharing a name. The result points into the stage and controller tables, so those must
 * outlive it and stay where they are.
 */
#include "game/campaign/CampaignContent.h"

#include <set>

#include "engine/content/ContentObject.h"
#include "game/battle/EnemyAIContent.h"
#include "game/battle/stage/StageContent.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"

namespace klonky {
namespace {

// Rewards and costs: a negative one would take from the player instead of paying.
int32_t Amount(const ContentObject& o, std::string_view field, int32_t fallback) {
    // The fallback goes through the same check as a value from the file.
    int32_t value = o.Optional<int32_t>(field, fallback);
    if (value < 0) o.Fail(field, "must be 0 or more");
    return value;
}

// The tables that names are looked up in, bundled to pass down through the readers. It holds plain
// references and lives only as long as the load.
struct References {
    const MonsterContent& monsters;
    const StageContent& stages;
    const EnemyAIContent& controllers;
};

// Adds one enemy and one round to the record, so Enemies[i] is the opponent of Rounds[i]. Both
// lists must keep growing together here. A failure leaves the enemy without its round, but the
// error ends the load and the record goes with it.
void ReadRound(const ContentObject& o, const References& refs, TournamentRecord& into) {
    // A misspelt optional field would otherwise pass unnoticed and leave its default in force.
    o.RejectUnknownFields({"Enemy", "EnemyLevel", "EnergyCost", "XPReward", "PlayerXPReward",
                           "CashReward", "GemReward", "GivesEggFirstTime", "FirstCashReward",
                           "FirstGemReward", "EnemyController"});
    // Null covers two cases alike: text that is no character id, and an id the monster table has
    // no breed for.
    auto findSpecies = [&](const std::string& name) -> const MonsterBreed* {
        std::optional<CharacterId> id = ParseCharacterId(name);
        return id ? refs.monsters.Find(*id) : nullptr;
    };
    into.Enemies.push_back(o.Reference("Enemy", findSpecies, "a species")->Id);
    Tournament::Round round;
    round.EnemyLevel = o.Required<int32_t>("EnemyLevel");
    if (!Monster::IsSaneLevel(round.EnemyLevel))
        o.Fail("EnemyLevel", "must be from 1 to " + std::to_string(Monster::MAX_SANE_LEVEL));
    // Left out, the cost stays at the round's own default, which must pass the checks as well.
    round.EnergyCost = Amount(o, "EnergyCost", round.EnergyCost);
    // More than a full bar could never be paid, so the round could never be started.
    if (round.EnergyCost > Monster::MaxEnergy)
        o.Fail("EnergyCost", "must be at most " + std::to_string(Monster::MaxEnergy));
    round.XPReward = Amount(o, "XPReward", 0);
    round.PlayerXPReward = Amount(o, "PlayerXPReward", 0);
    round.CashReward = Amount(o, "CashReward", 0);
    round.GemReward = Amount(o, "GemReward", 0);
    round.GivesEggFirstTime = o.Optional<bool>("GivesEggFirstTime", false);
    round.FirstCashReward = Amount(o, "FirstCashReward", 0);
    round.FirstGemReward = Amount(o, "FirstGemReward", 0);
    // Without the field the round keeps the controller it was constructed with. With it, the round
    // stores the address of the table's entry, not a copy.
    if (o.Has("EnemyController"))
        round.EnemyController =
            &o.Reference("EnemyController", refs.controllers.Controllers, "an enemy controller");
    into.Record.Rounds.push_back(round);
}

// Reads one tournament, starter or ladder alike. The name comes first because it labels the errors
// of what follows, and the stage comes before the battle position because its areas set the limit.
TournamentRecord ReadTournament(ContentObject& o, const References& refs,
                                std::set<std::string>& names) {
    o.RejectUnknownFields({"Name", "Description", "Stage", "Rounds", "GemReward", "CoinReward",
                           "EggReward", "RandomItemReward", "BattlePosition", "Playable",
                           "Achievement", "AlwaysUnlocked"});
    TournamentRecord record;
    Tournament& t = record.Record;
    t.Name = o.Required<std::string>("Name");
    if (t.Name.empty()) o.Fail("Name", "must not be empty");
    o.Label(t.Name);
    // The name is the key of the progress: two alike would share one.
    if (!names.insert(t.Name).second) o.Fail("Name", "is used by an earlier tournament");
    t.Description = o.Optional<std::string>("Description", "");
    auto findStage = [&](const std::string& name) { return refs.stages.Find(name); };
    record.Stage = o.Reference("Stage", findStage, "a stage");
    t.GemReward = Amount(o, "GemReward", 0);
    t.CoinReward = Amount(o, "CoinReward", 0);
    t.EggReward = Amount(o, "EggReward", 0);
    t.RandomItemReward = o.Optional<bool>("RandomItemReward", false);
    // Counted from zero: a stage with three areas takes 0, 1 or 2. A stage with no areas fails
    // even on the default of 0.
    t.battlePosition = Amount(o, "BattlePosition", 0);
    if (static_cast<size_t>(t.battlePosition) >= record.Stage->Areas.size())
        o.Fail("BattlePosition",
               "the stage has " + std::to_string(record.Stage->Areas.size()) + " battle positions");
    t.Playable = o.Optional<bool>("Playable", true);
    t.achievementOnComplete = o.OptionalEnum("Achievement", ACHIEVEMENT_TYPE_NAMES,
                                             "an achievement type", AchievementType::NONE);
    t.AlwaysUnlocked = o.Optional<bool>("AlwaysUnlocked", false);
    // Rounds are appended in the order the file lists them.
    for (const ContentObject& round : o.Objects("Rounds")) ReadRound(round, refs, record);
    return record;
}

}  // namespace

// Starters count too: four starters of three rounds and a ladder of two tournaments with five
// rounds give 12 + 10 = 22.
size_t CampaignContent::RoundCount() const {
    size_t count = 0;
    for (const TournamentRecord& t : Starters) count += t.Record.Rounds.size();
    for (const TournamentRecord& t : Ladder) count += t.Record.Rounds.size();
    return count;
}

CampaignContent LoadCampaignContent(const std::filesystem::path& contentDir,
                                    const MonsterContent& monsters, const StageContent& stages,
                                    const EnemyAIContent& controllers) {
    nlohmann::json document = Content::LoadJson(contentDir, CampaignContent::FILE);
    ContentObject root(document, {CampaignContent::FILE, ""});
    root.RejectUnknownFields({"Starters", "Tournaments"});
    References refs{monsters, stages, controllers};
    // Declared outside both loops so that starters and ladder are checked against each other.
    std::set<std::string> names;
    CampaignContent content;
    ContentObject starters = root.Object("Starters");
    starters.RejectUnknownFields({"RED", "BLUE", "GREEN", "YELLOW"});
    // The position in STARTER_TYPES decides the slot: RED fills Starters[0], YELLOW Starters[3],
    // whatever order the file has them in.
    for (size_t i = 0; i < CampaignContent::STARTER_TYPES.size(); ++i) {
        ContentObject starter = starters.Object(CampaignContent::STARTER_TYPES[i]);
        content.Starters[i] = ReadTournament(starter, refs, names);
    }
    for (ContentObject& o : root.Objects("Tournaments"))
        content.Ladder.push_back(ReadTournament(o, refs, names));
    // With no ladder the map would have nothing after the starter.
    if (content.Ladder.empty()) root.Fail("Tournaments", "must list at least one tournament");
    return content;
}

// The tournament figure includes the four starters, so a ladder of ten reads as 14.
std::string DescribeCampaignContent(const CampaignContent& content) {
    return std::to_string(content.TournamentCount()) + " tournaments, " +
           std::to_string(content.RoundCount()) + " rounds";
}

}  // namespace klonky
