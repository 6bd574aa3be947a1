// The experience bar: its 5 % steps, and the animation across level-ups.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/collection/InfoBar.h"
#include "game/collection/MonsterPreview.h"
#include "game/persistence/SaveData.h"
#include "tests/game/collection/CollectionFixture.h"

namespace klonky {
namespace {

class InfoBarTest : public CollectionFixture {
  protected:
    InfoBar& Bar() { return game.GetScene().CreateObject("bar").AddComponent<InfoBar>(); }
    // The table is read one entry past the level: Need(5) is entry 6, the experience that leads
    // from level 5 to 6.
    static int Need(int level) {
        return SaveData::Instance()->XPPerLevel[static_cast<size_t>(level) + 1];
    }
};

TEST_F(InfoBarTest, ExperienceShowsInStepsOfFivePercent) {
    Monster& kong = Owned("Kong", 5);
    InfoBar& bar = Bar();
    const int need = Need(5);
    struct Case {
        int xp;
        float shown;
    };
    // Values drop to a step of 0.05 below them: 97 % shows 0.95, 53 % shows 0.5, and 4 % does not
    // reach the first step. need / 2 is an integer division and is expected at 0.45, the step
    // under one half.
    for (Case c : {Case{need * 97 / 100, 0.95f}, Case{need * 4 / 100, 0.0f},
                   Case{need * 53 / 100, 0.5f}, Case{need / 2, 0.45f}}) {
        kong.SetXP(c.xp);
        bar.DisplayForMonsterXP(kong);
        EXPECT_NEAR(bar.Value(), c.shown, 1e-4) << c.xp << " of " << need;
    }
    // The experience from the last row is still set, but at the highest level the bar ignores it
    // and shows full.
    kong.SetLevel(kong.MaxLevel());
    bar.DisplayForMonsterXP(kong);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f) << "full at the cap";
}

TEST_F(InfoBarTest, TwoLevelsFillTwoBarsPausingAtEachAndTheStatsListTheGains) {
    Monster& kong = Owned("Kong", 5);
    kong.SetXP(0);
    InfoBar& bar = Bar();
    Label& stats = game.GetScene().CreateObject("stats").AddComponent<Label>();
    GameObject& previewObject = game.GetScene().CreateObject("preview");
    MonsterPreview& preview = previewObject.AddComponent<MonsterPreview>();
    std::vector<int> levels;
    Subscription reached = bar.LevelReached.Subscribe([&](int level) { levels.push_back(level); });
    int finished = 0;
    // Enough for level 5 to 6, then 6 to 7, then half of the next bar, so the animation crosses
    // two level-ups and stops partway.
    const int amount = Need(5) + Need(6) + Need(7) / 2;
    // The preview runs the routine, which moves on as the game steps. Its first part has already
    // run when StartRoutine returns: the level is final and AddingXP is set before any frame.
    preview.StartRoutine(
        bar.IncreaseMonsterXP(kong, amount, &stats, &preview, [&] { ++finished; }));

    EXPECT_EQ(kong.Level(), 7) << "the experience is added at once";
    EXPECT_TRUE(bar.AddingXP());
    Frames(50);  // under a second: the first bar is still filling
    EXPECT_TRUE(levels.empty());
    EXPECT_GT(bar.Value(), 0.7f);
    Frames(40);  // past the first bar and its pause
    EXPECT_EQ(levels, std::vector<int>{6});
    EXPECT_EQ(preview.LevelUpsPlayed(), 1);
    // 190 frames in all, a little over three seconds, which covers the second bar and its pause.
    Frames(100);
    EXPECT_EQ(levels, (std::vector<int>{6, 7}));
    EXPECT_EQ(preview.LevelUpsPlayed(), 2);
    EXPECT_EQ(stats.Text(), kong.GetFormattedStatsChange(5, 7)) << "gains from the start level";
    Frames(60);
    EXPECT_FALSE(bar.AddingXP());
    EXPECT_EQ(finished, 1);
    // The bar may stop up to one frame's movement from its target, so the tolerance is 1/60 plus a
    // little for rounding.
    EXPECT_NEAR(bar.Value(), InfoBar::GetPercentageForMonsterXP(kong), 1.0f / 60 + 1e-4);
}

}  // namespace
}  // namespace klonky
