// The battle simulation: the same seed gives the same battles whatever the frame step, and the
// screen base's one rule.
#include "BattleFixture.h"
#include "game/battle/SimulateBattles.h"
#include "game/shell/Menu.h"

namespace klonky {
namespace {

TEST(SimulationTest, TheSeedAloneDecidesTheBattles) {
    Log::SetConsoleLevel(LogLevel::Warning);
    const auto& content = ShippedContent::Get();
    SimulationResult fast = SimulateBattles(content.monsters, content.items, 60, 7);
    SimulationResult again = SimulateBattles(content.monsters, content.items, 60, 7);
    SimulationResult fine = SimulateBattles(content.monsters, content.items, 60, 7, 1.0f / 60.0f);
    SimulationResult other = SimulateBattles(content.monsters, content.items, 60, 8);

    EXPECT_EQ(fast.battles, 60);
    EXPECT_EQ(fast.won + fast.lost, 60);
    EXPECT_GT(fast.turns, 60);
    EXPECT_EQ(ResultsLine(fast), ResultsLine(again));
    EXPECT_EQ(ResultsLine(fast), ResultsLine(fine));
    EXPECT_GT(fine.frames, fast.frames * 10);
    EXPECT_NE(ResultsLine(fast), ResultsLine(other));
    EXPECT_EQ(ResultsLine(fast).rfind("battles 60: won ", 0), 0u);
}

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
