// The battle simulation: the same seed gives the same battles whatever the frame step, and the
// screen base's one rule.
#include "BattleFixture.h"
#include "game/battle/SimulateBattles.h"
#include "game/shell/Menu.h"

namespace klonky {
namespace {

// Runs are compared by their results line. It matches between the two frame steps although the
// frame counts differ more than tenfold, so it must stay free of frame counts, and no outcome may
// depend on the step.
TEST(SimulationTest, TheSeedAloneDecidesTheBattles) {
    Log::SetConsoleLevel(LogLevel::Warning);
    const auto& content = ShippedContent::Get();
    SimulationResult fast = SimulateBattles(content.monsters, content.items, 60, 7);
    SimulationResult again = SimulateBattles(content.monsters, content.items, 60, 7);
    SimulationResult fine = SimulateBattles(content.monsters, content.items, 60, 7, 1.0f / 60.0f);
    SimulationResult other = SimulateBattles(content.monsters, content.items, 60, 8);

    EXPECT_EQ(fast.battles, 60);
    // Each battle is either won or lost; there is no third result.
    EXPECT_EQ(fast.won + fast.lost, 60);
    EXPECT_GT(fast.turns, 60);
    EXPECT_EQ(ResultsLine(fast), ResultsLine(again));
    EXPECT_EQ(ResultsLine(fast), ResultsLine(fine));
    EXPECT_GT(fine.frames, fast.frames * 10);
    EXPECT_NE(ResultsLine(fast), ResultsLine(other));
    EXPECT_EQ(ResultsLine(fast).rfind("battles 60: won ", 0), 0u);
}

// The limit holds for each battle by itself, hence the bound of five times the limit. At 60 frames
// a second, 30 frames are half a second.
TEST(SimulationTest, ABattleOutOfFramesIsAbandonedAndCountsAsLostOnce) {
    Log::SetConsoleLevel(LogLevel::Warning);
    const auto& content = ShippedContent::Get();
    // Limits that stop battles in the intro, mid-turn and in the second before their end.
    for (long limit : {30L, 400L, 1000L}) {
        SCOPED_TRACE(limit);
        // A new capture in each pass keeps the warnings of earlier limits out of the count.
        LogCapture log;
        SimulationResult result =
            SimulateBattles(content.monsters, content.items, 5, 7, 1.0f / 60.0f, limit);
        size_t cut = log.Count("A simulated battle did not end; it counts as lost");
        EXPECT_EQ(result.battles, 5);
        EXPECT_EQ(result.won + result.lost, 5);
        // Battles lost in the ordinary way count as well, so losses may exceed the abandoned ones.
        EXPECT_GE(result.lost, static_cast<int>(cut));
        EXPECT_LE(result.frames, 5 * limit);
        if (limit == 30) {
            EXPECT_EQ(cut, 5u) << "every battle is still in its intro";
            EXPECT_EQ(result.lost, 5);
        }
    }
}

// Naming the screen itself is ignored and the earlier way back, b, stays in place.
TEST(MenuTest, AScreenIsNeverItsOwnWayBack) {
    struct Screen : Menu {
        std::unique_ptr<Component> Clone() const override {
            return std::make_unique<Screen>(*this);
        }
    };
    Game game;
    Screen& a = game.GetScene().CreateObject("a").AddComponent<Screen>();
    Screen& b = game.GetScene().CreateObject("b").AddComponent<Screen>();
    a.SetPreviousMenu(&b);
    a.SetPreviousMenu(&a);
    EXPECT_EQ(a.PreviousMenu(), &b);
    a.RemoveFromScreen();
    EXPECT_FALSE(a.gameObject().ActiveSelf());
}

}  // namespace
}  // namespace klonky
