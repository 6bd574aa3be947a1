// The gauntlet on the battle screen: enemies at rising levels from the catalogue, the forced
// species, the perk offer and every perk's effect on the right monster, a run lost on its first
// enemy, the first-run panel, and the simulation's repeatability.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "BattleFixture.h"
#include "engine/core/GameObject.h"
#include "game/battle/GauntletInfo.h"
#include "game/battle/GauntlettContent.h"
#include "game/battle/GauntlettPerkPanel.h"
#include "game/battle/stage/StageContent.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/hatching/SimulateGauntlett.h"
#include "game/shell/KrMsgBox.h"

namespace klonky {
namespace {

using Perk = BattleScreen::GauntlettPerk;

// Tests choose between two sources of enemies: the catalogue, for what the species picks look
// like, and a crafted pair of monsters, for fights whose result is known beforehand. Both are
// plugged into the same hook on the battle screen and must be in place before a run starts,
// because the start already brings in the first enemy.
class GauntlettTest : public BattleTest {
  protected:
    // The tutorials are marked as done up front so that they do not hold up the battles.
    GauntlettTest() { CompleteBattleTutorials(); }

    // The real catalogue over the harness's templates, as the game scene wires it.
    MonsterPrefabs& Catalogue() {
        GameObject& object = game.GetScene().CreateObject("MonsterPrefabs");
        // The object stays inactive until all templates are in, so nothing that runs on activation
        // meets a half-filled catalogue.
        object.SetActive(false);
        MonsterPrefabs& catalogue = object.AddComponent<MonsterPrefabs>();
        for (const auto& species : harness->Monsters().Species)
            catalogue.AddTemplate(harness->Template(species->Id));
        object.SetActive(true);
        // The hook keeps a reference to the catalogue, so the catalogue has to live for as long as
        // the screen may ask for another enemy.
        Screen().gauntlettEnemies = [&catalogue](int level) {
            return catalogue.GetRandomGauntlettMonster(level);
        };
        return catalogue;
    }
    void PerkEffects() {
        // The effects are looked up with at(), so a name missing from the content throws here and
        // does not leave a perk without its effect.
        const auto& effects = Content().monsters.StatusEffects;
        Screen().statusEffectDefenceUp = effects.at("Perk Defence Up");
        Screen().statusEffectDefenceDown = effects.at("Perk Defence Down");
        Screen().statusEffectAttackUp = effects.at("Perk Attack Up");
        Screen().statusEffectAttackDown = effects.at("Perk Attack Down");
        Screen().statusEffectSpeedUp = effects.at("Perk Speed Up");
        Screen().statusEffectSpeedDown = effects.at("Perk Speed Down");
    }
    // A strong, fast player against weak enemies, each felled by one blow; or, `deadly`, an
    // enemy that fells the player first.
    void StartCraftedRun(bool deadly = false) {
        // The fourth number sets who moves first: 50 against 5 lets the player strike first, while
        // 1 against 5 hands the first blow to the deadly enemy. The harness is rebuilt on each
        // call, so monsters from an earlier run must not be used after it.
        Harness(
            {Species(CharacterId::Barney, 500, 100, 10, deadly ? 1 : 50,
                     {Hit("Smash", 100.0f), Hit("Jab", 1.0f), Hit("Jab", 1.0f), Hit("Jab", 1.0f)}),
             Species(CharacterId::Kong, deadly ? 1000 : 10, deadly ? 1000 : 1, 10, 5,
                     {Hit("Crush", deadly ? 1000.0f : 1.0f)})});
        // The level is ignored when choosing, so each enemy is the same species and one blow is
        // enough every time.
        Screen().gauntlettEnemies = [this](int) { return &harness->Template(CharacterId::Kong); };
        PerkEffects();
        // A failed assertion in this helper ends only the helper; the calling test carries on, so
        // the first failure reported is the one to look at.
        ASSERT_TRUE(harness->StartGauntlett(CharacterId::Barney, 10));
        UntilPhase(TurnPhase::AwaitingInput);
    }
    // The first move is the strong one, so a single turn ends the fight. On return the perk panel
    // is up, which is the state in which the screen accepts a perk.
    void WinOne() {
        ASSERT_TRUE(harness->ChooseMove(1));
        UntilPhase(TurnPhase::GauntlettPerkPick);
        ASSERT_TRUE(harness->PerkPanelUp());
    }
};

TEST_F(GauntlettTest, EnemiesComeInALevelHigherEachCommonForTheFirstFour) {
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        // Seeding comes before the harness and the catalogue are built, so everything they draw at
        // random repeats for the seed named in the trace.
        Random::SeedAll(seed);
        Harness();
        MonsterPrefabs& catalogue = Catalogue();
        int started = 0, spawned = 0;
        // Subscribed before the run starts, otherwise the first enemy would be missed and the
        // count would stop at 4.
        Subscription a = Screen().GauntlettStarted.Subscribe([&] { ++started; });
        Subscription b = Screen().GauntlettEnemySpawned.Subscribe([&] { ++spawned; });
        ASSERT_TRUE(harness->StartGauntlett(CharacterId::Kong, 10));
        for (int level = 1; level <= 5; ++level) {
            // Starting the run has already brought in the level 1 enemy, so only levels 2 to 5 are
            // asked for.
            if (level > 1) Screen().SpawnNextGauntlettMonster();
            EXPECT_EQ(Theirs().Level(), level);
            EXPECT_TRUE(Theirs().IsEnemy());
            EXPECT_EQ(Theirs().CurrentHealth(), Theirs().MaxHealth());
            // The screen's level is that of the enemy to come: with a level 3 enemy on the stage
            // it reads 4.
            EXPECT_EQ(Screen().GauntlettLevel(), level + 1);
            if (level <= MonsterPrefabs::GAUNTLET_COMMON_LEVELS) {
                EXPECT_EQ(Theirs().CharacterRarity(), MonsterRarity::COMMON) << level;
            }
        }
        EXPECT_EQ(Screen().Enemies().size(), 5u);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(spawned, 5) << "the first enemy of the run counts too";
        harness->AbandonBattle();
        // The catalogue goes only after the battle is abandoned, and one frame passes before the
        // next seed builds a new one.
        game.GetScene().Destroy(catalogue.gameObject());
        Frames(1);
    }
}

TEST_F(GauntlettTest, AForcedSpeciesIsEveryEnemyAtRisingLevels) {
    Harness();
    MonsterPrefabs& catalogue = Catalogue();
    // The forced template replaces the random pick but not the level, which still rises by one
    // with each enemy.
    catalogue.forceGauntletMonster = &harness->Template(CharacterId::Damian);
    ASSERT_TRUE(harness->StartGauntlett(CharacterId::Kong, 10));
    for (int level = 1; level <= 6; ++level) {
        if (level > 1) Screen().SpawnNextGauntlettMonster();
        EXPECT_EQ(Theirs().Id(), CharacterId::Damian);
        EXPECT_EQ(Theirs().Level(), level);
    }
}

TEST_F(GauntlettTest, EachOfferHoldsThreeDifferentPerksAndEveryPerkComesEqually) {
    Harness();
    std::map<Perk, int> counts;
    const int offers = 3300;
    for (int i = 0; i < offers; ++i) {
        BattleScreen::PerkChoice perks = Screen().GetNextPerks();
        std::set<Perk> distinct(perks.begin(), perks.end());
        // A set drops duplicates, so fewer than three entries means that an offer repeated a perk.
        ASSERT_EQ(distinct.size(), 3u);
        for (Perk perk : perks) ++counts[perk];
    }
    // A perk that was never offered would have no entry in the map, so its absence shows here and
    // not in the loop below.
    ASSERT_EQ(counts.size(), static_cast<size_t>(Perk::COUNT));
    // 900 expected each; a fair draw stays well inside this.
    for (auto [perk, count] : counts) EXPECT_NEAR(count, 900, 120) << static_cast<int>(perk);
}

TEST_F(GauntlettTest, APerkActsOnThePlayerOrOnTheEnemyJustBroughtIn) {
    // A null name means that this side must be left without any perk effect.
    struct Case {
        Perk perk;
        const char* myEffect;
        const char* enemyEffect;
    };
    const Case cases[] = {
        {Perk::MY_DEFENCE_UP, "Perk Defence Up", nullptr},
        {Perk::ENEMY_DEFENCE_DOWN, nullptr, "Perk Defence Down"},
        {Perk::MY_ATTACK_UP, "Perk Attack Up", nullptr},
        {Perk::ENEMY_ATTACK_DOWN, nullptr, "Perk Attack Down"},
        {Perk::MY_SPEED_UP, "Perk Speed Up", nullptr},
        {Perk::ENEMY_SPEED_DOWN, nullptr, "Perk Speed Down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BattleScreen::PerkText(c.perk));
        StartCraftedRun();
        WinOne();
        // The fighter may be the beaten one's, reset: what counts is who it now is.
        ASSERT_EQ(Screen().Enemies().size(), 2u) << "the next enemy stands on the stage";
        EXPECT_EQ(Theirs().CurrentHealth(), Theirs().MaxHealth());
        EXPECT_EQ(Theirs().Level(), 2);
        Screen().TriggerPerk(c.perk);
        EXPECT_EQ(Phase(), TurnPhase::AwaitingInput);
        EXPECT_FALSE(Screen().PerkPanel().gameObject().ActiveSelf());
        // Goes through all perk effects, not just the expected one, so an effect on the wrong side
        // or an additional one fails too.
        for (const auto& [name, effect] : Content().monsters.StatusEffects) {
            if (name.rfind("Perk ", 0) != 0) continue;
            // The null check has to come first, as comparing a string with a null pointer is not
            // allowed.
            EXPECT_EQ(Mine().HasStatusEffect(name), c.myEffect && name == c.myEffect) << name;
            EXPECT_EQ(Theirs().HasStatusEffect(name), c.enemyEffect && name == c.enemyEffect)
                << name;
        }
        harness->AbandonBattle();
    }
}

TEST_F(GauntlettTest, HealsAreAbsoluteAndCappedCooldownsResetAndRampageFills) {
    struct Case {
        Perk perk;
        int missing;   // health short of the maximum before the perk
        int expected;  // health short after
    };
    // Heals add a fixed number of points: 120 short less 50 leaves 70, and less 100 leaves 20. The
    // last case, 30 short with a heal of 200, must stop at the maximum.
    for (Case c : {Case{Perk::HEAL_50, 120, 70}, Case{Perk::HEAL_100, 120, 20},
                   Case{Perk::HEAL_200, 30, 0}}) {
        SCOPED_TRACE(BattleScreen::PerkText(c.perk));
        StartCraftedRun();
        WinOne();
        // Health is set after the win, so damage taken in the fight does not upset the sums.
        Mine().SetHealth(Mine().MaxHealth() - c.missing);
        Screen().TriggerPerk(c.perk);
        EXPECT_EQ(Mine().MaxHealth() - Mine().CurrentHealth(), c.expected);
        harness->AbandonBattle();
    }

    StartCraftedRun();
    WinOne();
    // Taken by reference, so the cooldowns are written to the monster's own moves and not to
    // copies.
    for (MoveInfo& move : Mine().Moves()) move.SetCoolDownLeft(3);
    Screen().TriggerPerk(Perk::RESET_COOLDOWNS);
    for (MoveInfo& move : Mine().Moves()) EXPECT_EQ(move.CoolDownLeft(), 0);
    harness->AbandonBattle();

    StartCraftedRun();
    WinOne();
    // The meter must not be full yet, or the check after the perk would pass without the perk
    // doing anything.
    ASSERT_LT(Mine().RampagePerc(), 1.0f);
    Screen().TriggerPerk(Perk::FILL_RAMPAGE);
    EXPECT_GE(Mine().RampagePerc(), 1.0f);
    // A second pick without a panel up is refused: one win pays one perk.
    Screen().TriggerPerk(Perk::HEAL_200);
    // Health drops to 1 so that a heal would be plain to see. The panel closed with the rampage
    // pick, so this further pick must leave it at 1.
    Mine().SetHealth(1);
    Screen().TriggerPerk(Perk::HEAL_200);
    EXPECT_EQ(Mine().CurrentHealth(), 1);
}

TEST_F(GauntlettTest, TheRunGoesOnWithTheSameMonsterAndEndsOnTheResultsWithEveryEnemyMet) {
    StartCraftedRun();
    // The address is kept, not a copy, so the test can tell the same monster from an equal one put
    // in its place.
    Monster* mine = &Mine();
    for (int won = 1; won <= 2; ++won) {
        WinOne();
        ASSERT_TRUE(harness->ChoosePerk(1));
        EXPECT_EQ(&Mine(), mine) << "the player's monster stays for the whole run";
        // The perk's turn still has its last rules to run: a move in the same frame would
        // start a second turn beside it.
        int turns = Screen().TurnCount();
        // Called directly on the screen in the same frame as the perk. The phase already reads as
        // waiting for input, so the phase alone does not show that a move will be taken.
        Screen().TriggerUserMove(Mine().Move1());
        EXPECT_EQ(Screen().TurnCount(), turns);
        EXPECT_EQ(Phase(), TurnPhase::AwaitingInput);
        // One frame lets the perk's turn finish; without it the next win would begin with a move
        // that is refused.
        Frames(1);
    }
    Screen().AbandonBattle();
    EXPECT_EQ(Phase(), TurnPhase::GauntlettOver);
    // The phase changes at once but the outcome arrives some frames later, so the test has to
    // wait. A negative result means it never came.
    ASSERT_GE(FramesUntil([&] { return harness->LastOutcome().has_value(); }), 0);
    EXPECT_EQ(harness->GauntlettEnemies().size(), 3u) << "two beaten and the one met last";
}

TEST_F(GauntlettTest, ARunLostOnTheFirstEnemyListsOnlyThatEnemy) {
    StartCraftedRun(true);
    ASSERT_TRUE(harness->ChooseMove(1));
    // A defeat does not end the run straight away: the revive offer comes first, and declining it
    // is what closes the run.
    UntilPhase(TurnPhase::WaitOnRevive);
    ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Decline));
    EXPECT_EQ(Phase(), TurnPhase::GauntlettOver);
    ASSERT_GE(FramesUntil([&] { return harness->LastOutcome().has_value(); }), 0);
    // The enemy that won was never beaten, yet it must be listed, and listed once.
    ASSERT_EQ(harness->GauntlettEnemies().size(), 1u);
    EXPECT_EQ(harness->GauntlettEnemies()[0]->Id(), CharacterId::Kong);
    KrMsgBox::Dismiss();
}

TEST_F(GauntlettTest, TheInformationPanelShowsOnTheFirstRunOnly) {
    // The saved flag reads false until the panel has been shown. Checking it first makes sure that
    // no earlier state hides the first showing.
    ASSERT_FALSE(SaveData::ShowGauntlettFirst());
    StartCraftedRun();
    EXPECT_TRUE(Screen().Info().IsOpen());
    EXPECT_TRUE(SaveData::ShowGauntlettFirst());
    Screen().Info().Close();
    harness->AbandonBattle();
    // The second run builds a new harness, so only the saved flag can keep the panel closed.
    StartCraftedRun();
    EXPECT_FALSE(Screen().Info().IsOpen());
}

TEST_F(GauntlettTest, TheSimulationRepeatsForASeedAndBeatsEnemies) {
    GauntlettSimulationOptions options;
    options.runs = 20;
    options.seed = 9;
    auto first = SimulateGauntlett(Content().monsters, Items(), options);
    auto again = SimulateGauntlett(Content().monsters, Items(), options);
    // The whole result line is compared, so a difference in any figure it prints shows up.
    EXPECT_EQ(GauntlettResultsLine(first), GauntlettResultsLine(again));
    EXPECT_EQ(first.runs, 20);
    // Two runs that did nothing would also be equal, so the simulation has to show some beaten
    // enemies as well.
    EXPECT_GT(first.enemiesBeaten, 0);
    EXPECT_GT(first.longestRun, 0);
}

TEST(GauntlettContentTest, TheShippedFileLoadsAndEachNameIsCheckedAgainstItsTable) {
    namespace fs = std::filesystem;
    const auto& monsters = ShippedContent::Get().monsters;
    StageContent stages = LoadStageContent(Content::DefaultDirectory());
    GauntlettContent shipped = LoadGauntlettContent(Content::DefaultDirectory(), monsters, stages);
    ASSERT_NE(shipped.Stage, nullptr);
    EXPECT_EQ(shipped.DefenceDown.Name, "Perk Defence Down");
    // The forced monster is optional in the file, and the shipped file leaves it empty so that
    // enemies are picked at random.
    EXPECT_FALSE(shipped.ForceMonster);

    // The process number in the name keeps test processes running at the same time out of each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("klonky_gauntlet_" + std::to_string(::getpid()));
    fs::create_directories(dir / "battle");
    // Left open on purpose: the text stops after a comma inside the braces, and each case adds its
    // own AttackDown entry and closes them.
    const std::string effects = R"("PerkEffects": {"SpeedUp": "Perk Speed Up",
        "DefenceUp": "Perk Defence Up", "AttackUp": "Perk Attack Up",
        "SpeedDown": "Perk Speed Down", "DefenceDown": "Perk Defence Down", )";
    struct Case {
        std::string json;
        const char* field;
    };
    // Each case has exactly one unknown name, for the stage, an effect or the forced monster, so
    // the field named in the error can only be that one.
    const Case cases[] = {
        {R"({"Stage": "Moon Base", )" + effects + R"("AttackDown": "Perk Attack Down"}})", "Stage"},
        {R"({"Stage": "Downtown", )" + effects + R"("AttackDown": "Tickle"}})", "AttackDown"},
        {R"({"Stage": "Downtown", )" + effects +
             R"("AttackDown": "Perk Attack Down"}, "ForceMonster": "Godzilla"})",
         "ForceMonster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is loaded. Opening it again replaces the previous case's text.
        std::ofstream(dir / GauntlettContent::FILE) << c.json;
        try {
            LoadGauntlettContent(dir, monsters, stages);
            // Reached only when loading did not throw, which means a wrong name got through.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // The message has to name the faulty field, so that whoever edits the file can find
            // the entry.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // The same text with valid names throughout must load, which shows that the cases above failed
    // for their names and not for the way the text is put together.
    std::ofstream(dir / GauntlettContent::FILE)
        << R"({"Stage": "Downtown", )" + effects + R"("AttackDown": "Perk Attack Down"}, )"
        << R"("ForceMonster": "Kong"})";
    EXPECT_EQ(LoadGauntlettContent(dir, monsters, stages).ForceMonster, CharacterId::Kong);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace klonky
