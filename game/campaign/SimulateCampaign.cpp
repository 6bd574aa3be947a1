/*
 * Plays the campaign's rounds with the battle bot and turns the results into text.
 * SimulateCampaign walks the starters and then the ladder, works out the player's level from the
 * XP gathered so far with LevelWithXP, picks the fitting species and hands each round to one
 * CampaignRunner, which owns the game and harness for the whole run. The random streams carry on
 * from round to round, so changing the order or number of battles can change the later results
 * too.
 */
#include "game/campaign/SimulateCampaign.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "engine/store/StoreBackend.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/stage/StageContent.h"
#include "game/campaign/CampaignContent.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"

namespace klonky {
namespace {

// Mixed into the run's seed so that the bot and the species picks, which use seed + 1, start from
// different seeds.
constexpr uint64_t BOT_SEED_MIX = 0x3c6ef372fe94f82bULL;
// A round still going after this many frames is abandoned and counts as lost.
constexpr long FRAME_LIMIT = 2'000'000;
constexpr float STEP = 4.0f;

// The bot has seen every lesson, so no round waits on a tutorial tap.
void CompleteTutorials() {
    using Tutorial = TutorialInfo::Tutorial;
    for (int t = 1; t <= static_cast<int>(Tutorial::TAP_TRAIN); ++t)
        TutorialInfo::SetCompletedTutorial(static_cast<Tutorial>(t));
}

std::vector<const MonsterBreed*> StarterSpecies(const MonsterContent& monsters, MonsterType type) {
    std::vector<const MonsterBreed*> found;
    for (const auto& s : monsters.Species)
        if (s->Hatchable && s->CharacterRarity == MonsterRarity::COMMON && s->Type == type)
            found.push_back(s.get());
    return found;
}

// Hatchable species whose cap reaches `level`; the highest caps when none does.
std::vector<const MonsterBreed*> LadderSpecies(const MonsterContent& monsters, int level) {
    int highest = 0;
    for (const auto& s : monsters.Species)
        if (s->Hatchable) highest = std::max(highest, s->MaxLevel);
    std::vector<const MonsterBreed*> found;
    // Holding the wanted level to the highest cap keeps the list from coming out empty while
    // anything is hatchable: with caps 20, 30 and 40, level 35 leaves the species of cap 40, and
    // level 50 is treated as 40.
    for (const auto& s : monsters.Species)
        if (s->Hatchable && s->MaxLevel >= std::min(level, highest)) found.push_back(s.get());
    return found;
}

// Holds the one game, harness and bot that the rounds are fought in. Members are built in the
// order declared and destroyed in reverse, and the harness is given the game and the template
// scene, so both must stay declared above it.
class CampaignRunner {
  public:
    CampaignRunner(const MonsterContent& monstersIn, const ItemContent& items, uint64_t seed)
        : monsters(monstersIn),
          game(std::make_unique<DiscardingBackend>()),
          harness(game, monsters, items, false, &templates),
          bot(seed ^ BOT_SEED_MIX),
          picks(seed + 1) {
        CompleteTutorials();
        stageHolder = &templates.CreateObject("CampaignStages");
        stageHolder->SetActive(false);
    }

    // Fights the round `count` times and tallies the wins. With no species to pick from, or when a
    // battle cannot be started, it stops early, so `battles` may be lower than `count`.
    RoundSimulation Play(const TournamentRecord& record, size_t roundNumber,
                         const std::vector<const MonsterBreed*>& players, int playerLevel,
                         int count) {
        const Tournament::Round& round = record.Record.Rounds[roundNumber];
        RoundSimulation result{record.Record.Name, static_cast<int>(roundNumber),
                               record.Enemies[roundNumber], round.EnemyLevel, playerLevel};
        harness.StagePrefab = StageFor(*record.Stage);
        for (int i = 0; i < count && !players.empty(); ++i) {
            const MonsterBreed& player = *players[picks.Pick(players.size())];
            // Only the level fought at is capped; the result keeps the uncapped playerLevel.
            int level = std::min(playerLevel, player.MaxLevel);
            if (!harness.StartBattle(player.Id, level, result.enemy, round.EnemyLevel,
                                     round.EnemyController))
                break;
            for (long frames = 0; harness.BattleRunning(); ++frames) {
                if (frames == FRAME_LIMIT) {
                    Log::Warning("A simulated round did not end; it counts as lost");
                    harness.AbandonBattle();
                    break;
                }
                bot.Act(harness);
                harness.Step(STEP);
            }
            ++result.battles;
            if (harness.LastOutcome()->won) ++result.won;
        }
        return result;
    }

  private:
    // Builds a stage on first use and reuses it afterwards. `stage` is a reference into the map,
    // so assigning it fills the entry; the key is the stage data's address, so that data must
    // outlive the runner.
    const GameObject* StageFor(const StageTemplateData& data) {
        const GameObject*& stage = stages[&data];
        if (!stage) stage = &BuildStageTemplate(templates, data, stageHolder);
        return stage;
    }

    const MonsterContent& monsters;
    // The templates sit in a scene of their own, made before the game's so that the game's
    // scene is the current one.
    Scene templates;
    Game game;
    BattleHarness harness;
    BattleBot bot;
    Random picks;
    GameObject* stageHolder = nullptr;
    std::map<const StageTemplateData*, const GameObject*> stages;
};

}  // namespace

// With start level 5, costs of 100 for level 6 and 150 for level 7, and 180 XP, it pays 100, keeps
// 80 and stops at 6. The end of the table stops it too.
int LevelWithXP(int xp, int startLevel, const std::vector<int32_t>& xpPerLevel) {
    int level = startLevel;
    while (static_cast<size_t>(level) + 1 < xpPerLevel.size() &&
           xp >= xpPerLevel[static_cast<size_t>(level) + 1]) {
        xp -= xpPerLevel[static_cast<size_t>(level) + 1];
        ++level;
    }
    return level;
}

std::vector<RoundSimulation> SimulateCampaign(const MonsterContent& monsters,
                                              const ItemContent& items,
                                              const CampaignContent& campaign,
                                              const std::vector<int32_t>& xpPerLevel,
                                              int battlesPerRound, uint64_t seed) {
    Random::SeedAll(seed);
    CampaignRunner runner(monsters, items, seed);
    // Each starter comes first for its player, so each is fought from the start.
    const MonsterType starterTypes[] = {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN,
                                        MonsterType::YELLOW};
    std::vector<RoundSimulation> results;
    int xp = 0;
    for (size_t s = 0; s < campaign.Starters.size(); ++s) {
        const TournamentRecord& starter = campaign.Starters[s];
        // The starter's index picks its colour, so there must be at most four starters, in the
        // order of starterTypes.
        std::vector<const MonsterBreed*> players = StarterSpecies(monsters, starterTypes[s]);
        int gained = 0;
        for (size_t r = 0; r < starter.Record.Rounds.size(); ++r) {
            int level = LevelWithXP(gained, Monster::DEFAULT_LEVEL, xpPerLevel);
            results.push_back(runner.Play(starter, r, players, level, battlesPerRound));
            // The XP is added whatever the battles' result, and after them, so a round is fought
            // at the level earned before it.
            gained += starter.Record.Rounds[r].XPReward;
        }
        if (s == 0) xp = gained;
    }
    for (const TournamentRecord& t : campaign.Ladder)
        for (size_t r = 0; r < t.Record.Rounds.size(); ++r) {
            int level = LevelWithXP(xp, Monster::DEFAULT_LEVEL, xpPerLevel);
            results.push_back(
                runner.Play(t, r, LadderSpecies(monsters, level), level, battlesPerRound));
            xp += t.Record.Rounds[r].XPReward;
        }
    return results;
}

std::string RoundLine(const RoundSimulation& round) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.0f%%", 100.0 * round.WinRate());
    return round.tournament + " round " + std::to_string(round.round) + ": " +
           std::string(CharacterIdName(round.enemy)) + " " + std::to_string(round.enemyLevel) +
           " against level " + std::to_string(round.playerLevel) + ": won " +
           std::to_string(round.won) + " of " + std::to_string(round.battles) + " (" + rate + ")";
}

std::string CampaignSummaryLine(const std::vector<RoundSimulation>& rounds) {
    int battles = 0, won = 0;
    const RoundSimulation* lowest = nullptr;
    for (const RoundSimulation& r : rounds) {
        battles += r.battles;
        won += r.won;
        // Strictly lower, so the earliest of equal rounds is kept; a round with no battles has
        // rate 0.
        if (!lowest || r.WinRate() < lowest->WinRate()) lowest = &r;
    }
    std::string line = "campaign " + std::to_string(rounds.size()) + " rounds: won " +
                       std::to_string(won) + " of " + std::to_string(battles);
    if (lowest) {
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.0f%%", 100.0 * lowest->WinRate());
        line += "; lowest " + std::string(rate) + " (" + lowest->tournament + " round " +
                std::to_string(lowest->round) + ")";
    }
    return line;
}

}  // namespace klonky
