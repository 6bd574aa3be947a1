/*
 * Checks the shipped monster files and shows that their validation turns down damaged ones. One
 * group of tests loads the real content once and looks at its species, evolutions and templates. A
 * second copies the JSON files to a scratch directory, breaks one rule at a time and expects a
 * ContentError that points to the right place, so each case has to begin from restored files. The
 * last group spawns random pairs of monsters and plays their fights out with fixed seeds, to hold
 * the average length of a fight within bounds.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numeric>

#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/ProgressionTables.h"
#include "tests/game/monsters/MonsterFixture.h"

namespace klonky {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class MonsterContentTest : public MonsterTest {
  protected:
    // Loaded on first use and then shared by the tests of this process, which is why it is handed
    // out as const. The XP table has to be loaded first, because level caps are checked against
    // it.
    static const MonsterContent& Shipped() {
        static const MonsterContent content =
            LoadMonsterContent(Content::DefaultDirectory(),
                               LoadProgressionTables(Content::DefaultDirectory()).XPPerLevel);
        return content;
    }
};

TEST_F(MonsterContentTest, ShippedContentHasEverySpeciesOnceAndASummary) {
    // MatchesRegex matches the whole string, so the summary must be exactly this one phrase. Moves
    // and status effects may grow freely; a new species means changing the 30 here.
    std::string summary = ValidateMonsterContent(Content::DefaultDirectory());
    EXPECT_THAT(summary,
                ::testing::MatchesRegex("30 species, [0-9]+ moves, [0-9]+ status effects"));
    const MonsterContent& content = Shipped();
    // Find alone would not notice a species listed twice, but the size would. The loop starts at 1
    // because id 0 is not looked up as a species.
    ASSERT_EQ(content.Species.size(), static_cast<size_t>(SPECIES_COUNT));
    for (int i = 1; i < CHARACTER_ID_COUNT; ++i) {
        const MonsterBreed* s = content.Find(static_cast<CharacterId>(i));
        ASSERT_NE(s, nullptr) << CharacterIdName(static_cast<CharacterId>(i));
        EXPECT_FALSE(s->Description.empty());
    }
    for (const char* name : MonsterContent::REQUIRED_EFFECTS)
        EXPECT_TRUE(content.StatusEffects.contains(name)) << name;
}

TEST_F(MonsterContentTest, EveryTypeAndRarityIsRepresentedAndEvolutionsLeadSomewhere) {
    const MonsterContent& content = Shipped();
    std::set<std::pair<MonsterType, MonsterRarity>> seen;
    int evolutions = 0;
    for (const auto& s : content.Species) {
        seen.emplace(s->Type, s->CharacterRarity);
        // Type must stay the same and rarity must strictly rise, compared by the enum's numeric
        // order. Because it rises at each step, a chain of evolutions cannot loop back on itself.
        if (s->MonsterToEvolveTo != CharacterId::NOTACHARACTER) {
            ++evolutions;
            const MonsterBreed* target = content.Find(s->MonsterToEvolveTo);
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->Type, s->Type) << "an evolution keeps its colour";
            EXPECT_GT(static_cast<int>(target->CharacterRarity),
                      static_cast<int>(s->CharacterRarity));
        }
    }
    // Without a minimum, content with no evolutions at all would pass the checks in the loop above
    // without running them.
    EXPECT_GE(evolutions, 3);
    for (MonsterRarity r :
         {MonsterRarity::COMMON, MonsterRarity::UNCOMMON, MonsterRarity::RARE, MonsterRarity::EPIC})
        for (MonsterType t : {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN})
            EXPECT_TRUE(seen.contains({t, r})) << MonsterTypeName(t) << " " << RarityName(r);
}

// ---- broken copies ----

class BrokenContentTest : public MonsterContentTest {
  protected:
    // The process id keeps test processes that run side by side out of each other's files. The
    // directory is cleared first in case an earlier run with the same id left something behind,
    // and the subdirectories must exist before the copies, since copy_file does not create them. A
    // new fixture is built for each test, so each one gets its own fresh copy.
    BrokenContentTest()
        : dir(fs::temp_directory_path() / ("klonky-monsters-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "monsters");
        fs::create_directories(dir / "tables");
        fs::path from = Content::DefaultDirectory();
        fs::copy_file(from / "tables/progression.json", dir / "tables/progression.json");
        for (const char* f : {MonsterContent::STATUS_EFFECTS_FILE, MonsterContent::MOVES_FILE,
                              MonsterContent::BREEDS_FILE})
            fs::copy_file(from / f, dir / f);
    }
    ~BrokenContentTest() override { fs::remove_all(dir); }

    // Parses the file, lets `change` alter the tree in place and writes it back. The inner block
    // closes the reader before the same path is opened for writing, which empties the file. The
    // writer is a temporary, so it is flushed and closed by the end of its statement and the next
    // validation reads the complete text.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json root;
        {
            std::ifstream in(dir / file);
            root = json::parse(in);
        }
        change(root);
        std::ofstream(dir / file) << root.dump(1);
    }
    // The reference points into `root`, so a case can edit the move directly; it holds only while
    // the array is not resized. A missing id throws, so renaming a move in the content stops the
    // test with a clear message instead of leaving the file unbroken.
    static json& MoveNamed(json& root, const std::string& id) {
        for (json& m : root["Moves"])
            if (m["Id"] == id) return m;
        throw std::logic_error("no move " + id);
    }
    static json& SpeciesNamed(json& root, const std::string& id) {
        for (json& s : root["Species"])
            if (s["Id"] == id) return s;
        throw std::logic_error("no species " + id);
    }
    // Returns the error so that the caller can look at its parts. Only ContentError is caught:
    // another exception escapes and fails the test by itself. ADD_FAILURE is used because it does
    // not return, which lets this non-void function hand back a blank error after recording the
    // failure.
    ContentError Failure() {
        try {
            ValidateMonsterContent(dir);
        } catch (const ContentError& e) {
            return e;
        }
        ADD_FAILURE() << "the broken content was accepted";
        return ContentError("", "", "", "");
    }

    fs::path dir;
};

// The baseline for the broken cases: if the untouched copy did not validate, their errors would
// say nothing about the rule each one breaks.
TEST_F(BrokenContentTest, ACopyOfTheShippedContentIsValid) {
    EXPECT_NO_THROW(ValidateMonsterContent(dir));
}

// `file` serves twice, as the file to edit and as the one the error must name. `what` only labels
// the case in a failure message.
struct BrokenCase {
    const char* what;
    std::string file;
    std::function<void(json&)> change;
    std::string entry;  // a part of the entry text
    std::string field;
};

TEST_F(BrokenContentTest, EachBrokenRuleNamesFileEntryAndField) {
    const std::vector<BrokenCase> cases = {
        {"required field removed", MonsterContent::MOVES_FILE,
         [](json& r) { MoveNamed(r, "headbutt").erase("moveName"); }, "(headbutt)", "moveName"},
        {"misspelt field", MonsterContent::MOVES_FILE,
         [](json& r) { MoveNamed(r, "sting")["AttackDamge"] = 3; }, "(sting)", "AttackDamge"},
        {"accuracy above 1", MonsterContent::MOVES_FILE,
         [](json& r) { MoveNamed(r, "peck")["Accuracy"] = 1.5; }, "(peck)", "Accuracy"},
        {"unknown status effect", MonsterContent::MOVES_FILE,
         [](json& r) { MoveNamed(r, "zap")["EffectOnOpponent"] = json::array({"Frostbite"}); },
         "(zap)", "EffectOnOpponent"},
        {"opposing pair not mutual", MonsterContent::STATUS_EFFECTS_FILE,
         [](json& r) {
             // The link is taken from Attack Down, but the error is expected on Attack Up: that is
             // the effect which still points to a partner that no longer points back.
             for (json& e : r["StatusEffects"])
                 if (e["Name"] == "Attack Down") e.erase("OpposingEffect");
         },
         "(Attack Up)", "OpposingEffect"},
        {"item effect missing", MonsterContent::STATUS_EFFECTS_FILE,
         [](json& r) {
             // Once the effect is gone there is no entry to blame, so the error is expected to
             // name the list itself.
             auto& list = r["StatusEffects"];
             for (size_t i = 0; i < list.size(); ++i)
                 if (list[i]["Name"] == "Berserk") list.erase(i);
         },
         "", "StatusEffects"},
        {"zero duration", MonsterContent::STATUS_EFFECTS_FILE,
         [](json& r) { r["StatusEffects"][0]["Duration"] = 0; }, "StatusEffects[0] (Poison)",
         "Duration"},
        {"exotic species", MonsterContent::BREEDS_FILE,
         [](json& r) { SpeciesNamed(r, "Kong")["CharacterRarity"] = "EXOTIC"; }, "(Kong)",
         "CharacterRarity"},
        {"species missing", MonsterContent::BREEDS_FILE,
         [](json& r) { r["Species"].erase(r["Species"].size() - 1); }, "", "Species"},
        {"cap beyond the XP table", MonsterContent::BREEDS_FILE,
         [](json& r) { SpeciesNamed(r, "Paul")["MaxLevel"] = 99; }, "(Paul)", "MaxLevel"},
        {"cap past the level bound", MonsterContent::BREEDS_FILE,
         [](json& r) { SpeciesNamed(r, "Paul")["MaxLevel"] = Monster::MAX_SANE_LEVEL + 1; },
         "(Paul)", "MaxLevel"},
        {"curve span past the level bound", MonsterContent::BREEDS_FILE,
         [](json& r) {
             // One above the bound is the smallest value that breaks the rule.
             SpeciesNamed(r, "Paul")["DammitTrellMaxLevel"] = Monster::MAX_SANE_LEVEL + 1;
         },
         "(Paul)", "DammitTrellMaxLevel"},
        {"XP table past the level bound", ProgressionTables::FILE,
         [](json& r) {
             // One entry more than the highest cap can read (index MAX_SANE_LEVEL + 1).
             while (r["XPPerLevel"].size() < static_cast<size_t>(Monster::MAX_SANE_LEVEL) + 3)
                 r["XPPerLevel"].push_back(70000);
         },
         "XPPerLevel", "XPPerLevel"},
        {"two species drawn alike", MonsterContent::BREEDS_FILE,
         [](json& r) { SpeciesNamed(r, "Bernie")["Look"] = SpeciesNamed(r, "Barney")["Look"]; },
         "(Bernie)", "Look"},
        {"evolves above the target's cap", MonsterContent::BREEDS_FILE,
         [](json& r) {
             // Finn would evolve at 20 into a Sharky that stops at 18. Sharky's own evolution
             // level goes down to 15, below its new cap, so that the rule that fails is Finn's and
             // not one of Sharky's.
             SpeciesNamed(r, "Finn")["EvolutionLevel"] = 20;
             SpeciesNamed(r, "Sharky")["MaxLevel"] = 18;
             SpeciesNamed(r, "Sharky")["EvolutionLevel"] = 15;
         },
         "(Finn)", "EvolutionLevel"},
        {"basic attack with a cooldown", MonsterContent::BREEDS_FILE,
         [](json& r) { SpeciesNamed(r, "Gary")["Moves"][0] = "shell_up"; }, "(Gary)", "Moves"},
        {"misspelt attack effect field", MonsterContent::MOVES_FILE,
         [](json& r) { MoveNamed(r, "rampage_red")["AttackEffect"][0]["Delay"] = 0.5; },
         "(rampage_red).AttackEffect[0]", "Delay"},
        {"unknown look part", MonsterContent::BREEDS_FILE,
         [](json& r) { SpeciesNamed(r, "Lola")["Look"]["Tail"] = "Fluffy"; }, "(Lola).Look",
         "Tail"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Start each case from the shipped files again.
        for (const char* f : {MonsterContent::STATUS_EFFECTS_FILE, MonsterContent::MOVES_FILE,
                              MonsterContent::BREEDS_FILE, ProgressionTables::FILE})
            fs::copy_file(Content::DefaultDirectory() / f, dir / f,
                          fs::copy_options::overwrite_existing);
        Edit(c.file, c.change);
        ContentError e = Failure();
        // File and field must match exactly. The entry is compared in part, because its text can
        // also carry a position, as in "StatusEffects[0] (Poison)", which would shift when the
        // content is reordered.
        EXPECT_EQ(e.file, c.file);
        EXPECT_THAT(e.entry, ::testing::HasSubstr(c.entry));
        EXPECT_EQ(e.field, c.field) << e.what();
    }
}

// Each case takes the last candidates out of one hatching pool by clearing their flag. Only the
// field is checked, since an empty pool is a fault of the list and not of one species.
TEST_F(BrokenContentTest, EveryHatchPoolMustBeNonEmpty) {
    struct PoolCase {
        const char* what;
        std::function<void(json&)> change;
    };
    // Builds the change for a case. The inner lambda captures by copy because it runs later, from
    // Edit, when the parameters of `set` are gone.
    auto set = [](std::vector<std::string> ids, const char* field, json value) {
        return [=](json& r) {
            for (const auto& id : ids) SpeciesNamed(r, id)[field] = value;
        };
    };
    const std::vector<PoolCase> cases = {
        // No YELLOW starter: a first BLUE hatch would leave the second hatch nothing to give.
        {"no yellow starter", set({"Wincey", "Charlie", "Terry"}, "Hatchable", false)},
        // The only BLUE commons without a stun are Lola and Finn; Claire stuns.
        {"only a stunning blue common", set({"Lola", "Finn"}, "Hatchable", false)},
        // After RED then GREEN the third hatch may roll epic, and wants a BLUE or YELLOW one.
        {"no blue or yellow epic", set({"Sullivan"}, "Hatchable", false)},
        {"no hatchable rare", set({"Kong", "Raptar", "Manny", "Griff"}, "Hatchable", false)},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases here change nothing but the breeds file, so it is the only one to restore.
        fs::copy_file(Content::DefaultDirectory() / MonsterContent::BREEDS_FILE,
                      dir / MonsterContent::BREEDS_FILE, fs::copy_options::overwrite_existing);
        Edit(MonsterContent::BREEDS_FILE, c.change);
        ContentError e = Failure();
        EXPECT_EQ(e.field, "Hatchable") << e.what();
    }
}

// ---- templates and balance ----

TEST_F(MonsterContentTest, ATemplateCopiedIntoTheSceneIsAFreshInstance) {
    Monster& prefab = CreateMonsterTemplate(scene(), Shipped().Species[0]);
    EXPECT_EQ(prefab.CharacterName(), "Barney");
    EXPECT_EQ(prefab.Health(), 100) << "a template is not an instance until copied";
    // A cooldown is left on the template on purpose, so that the 0 read from the copy below shows
    // that the copy does not inherit it.
    prefab.Move2().SetCoolDownLeft(2);
    GameObject& copy = scene().Instantiate(prefab.gameObject());
    // The copy has to be active before its health is read, because health is set when the instance
    // wakes. The names checked here tie the test to Barney being the first species in the file.
    copy.SetActive(true);
    Monster& instance = *copy.GetComponent<Monster>();
    EXPECT_EQ(instance.CurrentHealth(), instance.MaxHealth());
    EXPECT_EQ(instance.Move2().CoolDownLeft(), 0);
    EXPECT_EQ(instance.Move1().moveName, "Headbutt");
    EXPECT_NE(copy.Child("CameraTarget"), nullptr);
}

// A bot fight with random legal moves, played with the record's own rules, to keep the
// content's numbers honest: fights should be neither one-hit nor endless.
class BalanceTest : public MonsterContentTest {
  protected:
    // One side's half of a turn. `pick` chooses the move, while Random::Battle() decides hits,
    // effects and extra strikes. A monster that cannot attack still has its cooldowns lowered and
    // its status effects processed.
    void Act(Monster& m, Monster& t, Random& pick) {
        if (!m.GetStatusEffectsIsAbleToAttack()) {
            m.LowerMoveCooldowns();
        } else {
            std::vector<MoveInfo*> ready;
            for (MoveInfo& move : m.Moves())
                if (move.CoolDownLeft() == 0) ready.push_back(&move);
            // With no move ready the first one is used, so Pick is not asked to choose from an
            // empty list.
            MoveInfo& move = ready.empty() ? m.Move1() : *ready[pick.Pick(ready.size())];
            // The order matters: if the cooldown of the chosen move were set first, it would be
            // lowered in the same turn.
            m.LowerMoveCooldowns();
            move.SetCoolDownLeft(move.CoolDownDuration);
            Random& battle = Random::Battle();
            // The effect rolls are made before the hit is looked at, so a miss uses up the same
            // random numbers as a hit. A roll is skipped only when the move has no effect of that
            // kind.
            bool hit = m.MoveHits(t, move);
            bool mine =
                !move.EffectOnMe.empty() && move.EffectOnMeProbability >= battle.Range(0.0f, 1.0f);
            bool theirs = !move.EffectOnOpponent.empty() &&
                          battle.Range(0.0f, 1.0f) <= move.EffectOnOpponentProbability;
            if (hit) {
                int total = 0;
                int strikes = 1;
                // Deals all strikes but the last, which follows below. With a maximum of 3, the
                // first pass makes `strikes` 2 and may go on, the second makes it 3 and stops, and
                // the final strike brings the count to three. A move with a multi-hit chance
                // therefore strikes at least twice.
                while (move.AttackDamage != 0.0f && move.MultiHitChance > 0.0f) {
                    int d = m.EvaluateDamage(m, t, move, false);
                    total += d;
                    t.Hurt(d);
                    ++strikes;
                    if (!(battle.Range(0.0f, 1.0f) < move.MultiHitChance && t.CurrentHealth() > 0 &&
                          strikes < move.MultiHitMaxStrikes))
                        break;
                }
                if (move.AttackDamage != 0.0f) {
                    int d = m.EvaluateDamage(m, t, move, false);
                    total += d;
                    t.Hurt(d);
                }
                if (move.HealAmount != 0) m.SetHealth(m.Health() + m.EvaluateHeal(m, move));
                // The cost is a share of the damage of all strikes together, cut to a whole
                // number: 25 dealt at 0.3 gives 7.5, so 7.
                if (move.SelfDamage != 0.0f)
                    m.Hurt(static_cast<int>(static_cast<float>(total) * move.SelfDamage));
                // The heal above is added without a cap, so this brings health back to the maximum
                // once self damage has been taken.
                m.SetHealth(std::min(m.Health(), m.MaxHealth()));
                if (mine)
                    for (const StatusEffect& e : move.EffectOnMe)
                        scene().Routines().Start(m.AddStatusEffect(e));
                if (theirs)
                    for (const StatusEffect& e : move.EffectOnOpponent)
                        scene().Routines().Start(t.AddStatusEffect(e));
            }
        }
        m.ProcessStatusEffects();
    }

    // Turns until one side faints (both sides move once a turn).
    int Fight(Monster& a, Monster& b, Random& pick) {
        for (int turn = 1; turn <= 60; ++turn) {
            // Speed is compared again each turn, and the random number is drawn only for a tie.
            bool aFirst = a.Speed() > b.Speed() ||
                          (a.Speed() == b.Speed() && Random::Battle().Value() <= 0.5f);
            Monster& first = aFirst ? a : b;
            Monster& second = aFirst ? b : a;
            Act(first, second, pick);
            // Both sides are checked after each move, because self damage or a status effect can
            // fell the one who acted. A faint in the first half still counts as a full turn.
            if (first.CurrentHealth() <= 0 || second.CurrentHealth() <= 0) return turn;
            Act(second, first, pick);
            if (first.CurrentHealth() <= 0 || second.CurrentHealth() <= 0) return turn;
        }
        // A fight nobody wins counts as 60 turns, which pulls the average up and so makes endless
        // fights visible.
        return 60;
    }

    // Both generators are seeded from `seed`, so the same arguments replay the same fights.
    // `battles` must be above zero, as the total is divided by it.
    double AverageTurns(int level, int battles, uint64_t seed) {
        Random::Battle().Seed(seed);
        Random pick(seed + 1);
        const auto& all = Shipped().Species;
        int total = 0;
        for (int i = 0; i < battles; ++i) {
            Monster& a = Spawn(all[pick.Pick(all.size())]);
            Monster& b = Spawn(all[pick.Pick(all.size())]);
            // Gives both sides exactly the asked level, even where it is above the cap of their
            // species.
            a.SetAIControlled(level);
            b.SetAIControlled(level);
            total += Fight(a, b, pick);
            scene().Destroy(a.gameObject());
            scene().Destroy(b.gameObject());
            // One step lets the scene deal with the destroyed pair before the next two are
            // spawned.
            Frames(1);
        }
        return static_cast<double>(total) / battles;
    }
};

TEST_F(BalanceTest, EvenFightsLastSeveralTurnsAtEveryStageOfTheGame) {
    for (int level : {5, 8, 15, 25}) {
        // Each level has its own fixed seed, 47 for level 5 for example. With 150 fights, a single
        // one that runs to the limit of 60 turns adds 0.4 to the average.
        double turns = AverageTurns(level, 150, 42 + static_cast<uint64_t>(level));
        std::cout << "level " << level << ": " << turns << " turns on average\n";
        EXPECT_GE(turns, 4.0) << "level " << level;
        EXPECT_LE(turns, 10.0) << "level " << level;
    }
}

}  // namespace
}  // namespace klonky
