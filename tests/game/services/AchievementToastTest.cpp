// The unlock toast: it slides in, stays, slides away, and unlocks that come together show one
// after another.
#include <gtest/gtest.h>

#include "engine/game/Game.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/services/achievements/AchievementToast.h"

namespace klonky {
namespace {

// Queues two titles at once and steps the game through both showings, reading the card's position
// and label on the way. The times come from the toast's own slide and hold constants, so they
// follow if those change.
TEST(AchievementToastTest, UnlocksTogetherShowInTurnAndTheToastGoesAfterItsTime) {
    Game game;
    AchievementToast& toast = AchievementToast::Build(game.GetScene());
    auto step = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) game.Step(1.0f / 60);
    };
    const float shown = 2 * AchievementToast::SLIDE_TIME + AchievementToast::HOLD_TIME;
    EXPECT_FALSE(toast.Showing());
    toast.Show("First");
    toast.Show("Second");
    EXPECT_EQ(toast.CurrentTitle(), "First");

    GameObject& card = *toast.gameObject().Find("card");
    step(AchievementToast::SLIDE_TIME + 0.5f);
    EXPECT_FLOAT_EQ(card.GetComponent<RectTransform>()->AnchoredPosition().y,
                    AchievementToast::SHOWN_TOP);
    EXPECT_EQ(card.Find("name")->GetComponent<Label>()->PlainText(), "First");

    // The steps now total `shown` plus half a second, so the first toast has ended and the second
    // has begun.
    step(shown - AchievementToast::SLIDE_TIME);
    EXPECT_EQ(toast.CurrentTitle(), "Second");
    step(shown + 0.1f);
    EXPECT_FALSE(toast.Showing());
}

}  // namespace
}  // namespace klonky
