// The enemy's controller: the weighted choice and its boundaries, items by their due rule,
// the tutorial move, and a fresh copy for every battle.
#include <array>
#include <filesystem>
#include <fstream>

#include "BattleFixture.h"
#include "engine/content/Content.h"
#include "game/battle/EnemyAIContent.h"

namespace klonky {
namespace {

// Fixture for the enemy's choices. Tests either ask the controller directly, which allows
// thousands of draws without playing a turn, or play full turns and read the log.
class EnemyAITest : public BattleTest {
  protected:
    // With the battle tutorials done, Start reaches the input phase without stopping at a lesson.
    EnemyAITest() { CompleteBattleTutorials(); }

    // A battle between two crafted species, past the intro.
    void Start(std::vector<MoveInfo> enemyMoves, const EnemyAI* controller = nullptr,
               int enemySpeed = 5) {
        // The player's speed of 10 beats the default enemy speed of 5, so unless a test says
        // otherwise the enemy answers second.
        Harness({Species(CharacterId::Barney, 300, 10, 30, 10, {Hit("Jab", 1.0f)}),
                 Species(CharacterId::Kong, 300, 10, 30, enemySpeed, std::move(enemyMoves))});
        ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 5, CharacterId::Kong, 5, controller));
        UntilPhase(TurnPhase::AwaitingInput);
    }
    // One full turn: the player jabs, the enemy answers.
    void Turn() {
        ASSERT_TRUE(harness->ChooseMove(1));
        UntilPhase(TurnPhase::AwaitingInput);
    }
};

// With one of four equal moves cooling, 6000 draws should give 2000 to each of the others. The
// tolerance of 300 is about eight standard deviations, so a fair draw does not fail by chance.
TEST_F(EnemyAITest, ACoolingMoveIsNeverChosenAndTheOthersShareEvenly) {
    Start({Hit("One", 1.0f), Hit("Two", 1.0f), Hit("Three", 1.0f), Hit("Four", 1.0f)});
    EnemyAI& ai = Screen().EnemyController();
    // Asking for a choice does not count the cooldown down, so the move stays barred through all
    // the draws.
    Theirs().Move2().SetCoolDownLeft(2);
    std::array<int, 4> picks{};
    constexpr int DRAWS = 6000;
    for (int i = 0; i < DRAWS; ++i) {
        MoveInfo& move = ai.ChooseMove(Theirs(), Mine());
        // Compares addresses: the controller returns a reference to one of the monster's own
        // moves, so no names are needed to count it.
        for (size_t m = 0; m < 4; ++m) picks[m] += &move == &Theirs().Moves()[m];
    }
    EXPECT_EQ(picks[1], 0);
    for (size_t m : {0u, 2u, 3u}) EXPECT_NEAR(picks[m], DRAWS / 3, DRAWS / 20) << m;
}

TEST_F(EnemyAITest, WeightsAtTheirBoundaries) {
    // No power and some healing make this a move that only heals, the kind that the threshold
    // holds back.
    MoveInfo heal = Hit("Mend", 0.0f);
    heal.HealAmount = 30;
    Start({Hit("One", 1.0f), heal, Hit("Three", 1.0f), Hit("Four", 1.0f)});
    EnemyAI& ai = Screen().EnemyController();
    // A move that only heals waits until the hit points fall to the threshold.
    ai.HealThreshold = 40.0f;
    EXPECT_EQ(ai.CalculateMoveProbability(Theirs(), Mine(), Theirs().Move2(), 1.0f), 0.0f);
    Theirs().SetHealth(40);
    // The threshold itself counts as low enough: at exactly 40 the priority passed in, 0.7, comes
    // back unchanged.
    EXPECT_EQ(ai.CalculateMoveProbability(Theirs(), Mine(), Theirs().Move2(), 0.7f), 0.7f);
    // Every weight 0: the first move, cooling down or not.
    for (MoveInfo& move : Theirs().Moves()) move.SetCoolDownLeft(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(&ai.ChooseMove(Theirs(), Mine()), &Theirs().Move1());
    // Only the last move has weight: the running sum reaches the draw there.
    Theirs().Move4().SetCoolDownLeft(0);
    // Repeated because the draw is random: wherever it falls, the sum over three zero weights must
    // not stop early.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(&ai.ChooseMove(Theirs(), Mine()), &Theirs().Move4());
}

// Both items are used within two turns, one in each, and the enemy still makes its move in the
// turn it uses an item.
TEST_F(EnemyAITest, ItemsAreUsedWhenDueOnePerTurnFromTheControllerNotTheStock) {
    Item& shield = ItemNamed("Shield");
    Item& berserk = ItemNamed("Berserk Brew");
    // The player's stock uses the same item. It must still read 2 after the enemy has used its
    // shield.
    Store::Instance().SetInt("ItemShield", 2);
    EnemyAI controller;
    controller.AIItems = {AIItem{&shield, -1, 0.0f}, AIItem{&berserk, 1, 0.0f}};
    Start({Hit("Claw", 1.0f)}, &controller);

    Turn();
    EXPECT_TRUE(Theirs().HasStatusEffect("Shield"));
    EXPECT_FALSE(Theirs().HasStatusEffect("Berserk"));
    EXPECT_EQ(shield.AmountOwned(), 2);
    // Item and move lines give the enemy's name different colours, so the two searches cannot find
    // the same line.
    int itemLine = IndexOf("<color=#93c1f6>Kong<color=#f1eded> used <color=#37e5f5>Shield");
    int moveLine = IndexOf("<color=#f75a5a>Kong<color=#f1eded> used <color=#faca09>");
    ASSERT_GE(itemLine, 0);
    EXPECT_GT(moveLine, itemLine);

    Turn();
    EXPECT_TRUE(Theirs().HasStatusEffect("Berserk"));
    // Used items leave the battle's own copy of the controller, which is why they are not used
    // twice.
    EXPECT_TRUE(Screen().EnemyController().AIItems.empty());
    // The template the round holds is untouched: the next battle starts with both items again.
    EXPECT_EQ(controller.AIItems.size(), 2u);
    // The counter reads 3 after two full turns: it already stands at the turn to come.
    EXPECT_EQ(Screen().EnemyController().Turn(), 3);
}

TEST_F(EnemyAITest, AnItemIsDueOnceTheHealthFallsBelowItsMark) {
    Item& potion = ItemNamed("Potion");
    EnemyAI controller;
    // Turn 99 is out of reach here, which leaves the health mark of one half as the sole reason to
    // use the potion.
    controller.AIItems = {AIItem{&potion, 99, 0.5f}};
    Start({Hit("Claw", 1.0f)}, &controller);
    Turn();
    // After one jab the health is still above the mark, so the potion is kept.
    EXPECT_EQ(Screen().EnemyController().AIItems.size(), 1u);
    Theirs().SetHealth(100);
    Turn();
    EXPECT_TRUE(Screen().EnemyController().AIItems.empty());
    EXPECT_TRUE(Saw("<color=#93c1f6>Kong<color=#f1eded> used <color=#37e5f5>Potion"));
}

// The tutorial move and the weights are set against each other. The weights allow only "One", so a
// "Four" in the log can come only from the tutorial.
TEST_F(EnemyAITest, ATutorialControllerPlaysItsMoveUntilTheTutorialIsDone) {
    EnemyAI controller;
    controller.WhichTutorial = Tutorial::TAP_TRAIN;
    controller.TutorialMove = Hit("Four", 1.0f);
    controller.MovePriority = {1.0f, 0.0f, 0.0f, 0.0f};
    Start({Hit("One", 1.0f), Hit("Two", 1.0f), Hit("Three", 1.0f), Hit("Four", 1.0f)}, &controller);
    EXPECT_EQ(Theirs().AIController().MovePriority, controller.MovePriority);
    for (int i = 0; i < 3; ++i) Turn();
    int fours = 0, ones = 0;
    // The log is not cleared between the three turns, so these totals cover all of them.
    for (const auto& line : Lines()) {
        fours += line.find("Kong<color=#f1eded> used <color=#faca09>Four") != std::string::npos;
        ones += line.find("Kong<color=#f1eded> used <color=#faca09>One") != std::string::npos;
    }
    EXPECT_EQ(fours, 3);
    EXPECT_EQ(ones, 0);
    // Completion is noticed in the running battle: the very next turn goes by the weights again.
    TutorialInfo::SetCompletedTutorial(Tutorial::TAP_TRAIN);
    Turn();
    EXPECT_TRUE(Saw("Kong<color=#f1eded> used <color=#faca09>One"));
}

// Loads the real controllers, checks that their names were resolved to items and moves, then plays
// one of them for a turn.
TEST_F(EnemyAITest, ShippedControllersPlayTheirItems) {
    EnemyAIContent controllers =
        LoadEnemyAIContent(Content::DefaultDirectory(), Items(), Content().monsters.Moves);
    const EnemyAI* turtle = controllers.Find("Turtle");
    ASSERT_NE(turtle, nullptr);
    ASSERT_FALSE(turtle->AIItems.empty());
    // Pointer equality: the loader refers to the item in the given collection instead of making
    // one of its own.
    EXPECT_EQ(turtle->AIItems[0].EnemyItem, &ItemNamed("Shield"));
    const EnemyAI* first = controllers.Find("First battle");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->TutorialMove.has_value());
    EXPECT_EQ(first->TutorialMove->Id, "tail_whip");

    Harness();
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 8, CharacterId::Kong, 8, turtle));
    UntilPhase(TurnPhase::AwaitingInput);
    Turn();
    EXPECT_TRUE(Saw("<color=#93c1f6>Kong<color=#f1eded> used <color=#37e5f5>Shield"));
}

// Each record has one mistake: an unknown item, a tutorial without its move, an unknown tutorial,
// a negative priority and an unknown key. The error must name the field and the entry, so that an
// author can find the place.
TEST_F(EnemyAITest, ABrokenControllerIsNamedWithItsField) {
    struct Case {
        std::string record;
        std::string field;
    };
    const Case cases[] = {
        {R"({"Name": "A", "AIItems": [{"Item": "Elixir"}]})", "AIItems"},
        {R"({"Name": "A", "WhichTutorial": "FIRST_MOVE"})", "TutorialMove"},
        {R"({"Name": "A", "WhichTutorial": "LAST_MOVE", "TutorialMove": "headbutt"})",
         "WhichTutorial"},
        {R"({"Name": "A", "Move2Priority": -1})", "Move2Priority"},
        {R"({"Name": "A", "Mood": "grumpy"})", "Mood"},
    };
    auto dir = std::filesystem::temp_directory_path() / "klonky_enemy_ai";
    std::filesystem::create_directories(dir / "battle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. Each case overwrites the one before.
        std::ofstream(dir / EnemyAIContent::FILE) << R"({"Controllers": [)" + c.record + "]}";
        try {
            LoadEnemyAIContent(dir, Items(), Content().monsters.Moves);
            // Reached only if nothing was thrown, which means that the broken record was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field, c.field);
            EXPECT_EQ(e.entry, "Controllers[0]");
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace klonky
