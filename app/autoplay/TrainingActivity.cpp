#include "app/autoplay/TrainingActivity.h"

#include <string>
#include <vector>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace klonky {
namespace {

constexpr const char* BUTTON = "Campaign/MapScreen/Training/TrainingButton";
// Where a thumb presses on each half of the reference canvas, below the tower's top.
constexpr float LEFT_X = 270.0f, RIGHT_X = 810.0f, PRESS_Y = 1400.0f;

}  // namespace

bool TrainingActivity::Wanted(Hands& hands) {
    return hands.CanTap(BUTTON);
}

bool TrainingActivity::Act(Hands& hands, Random& random) {
    const std::string screen = hands.Screen();
    if (screen == "MapScreen") {
        if (entered) return false;
        entered = true;
        return hands.Tap(BUTTON);
    }
    if (screen == "CharacterSelectScreen" && !picked) {
        picked = true;
        // The monster being brought on trains; the experience of one at its cap is lost.
        std::string pick = wallet::Prospect(content);
        if (const std::vector<std::string> owned = wallet::Owned(content);
            pick.empty() && !owned.empty())
            pick = owned.front();
        return !pick.empty() &&
               hands.TapInList("Collection/CharacterSelectScreen/grid/Content/" + pick,
                               "Collection/CharacterSelectScreen/grid");
    }
    if (screen == "BattleScreen" && hands.Visible("Battle/BattleScreen/TrainingHud")) {
        if (startedAt < 0.0) startedAt = Time::Elapsed();
        // Past its time the player stops punching and lets the bar run out (the tap tutorial,
        // whose bar stands still, is punched through first).
        const bool tired = Time::Elapsed() - startedAt > PUNCHING_SECONDS &&
                           !hands.Visible("Battle/BattleScreen/TrainingTutorial");
        if (tired) {
            hands.Wait(0.5);
            return true;
        }
        if (random.Value() < SWITCH_CHANCE) left = !left;
        hands.TapScreen(left ? LEFT_X : RIGHT_X, PRESS_Y);
        return true;
    }
    if (screen == "EndBattleScreen" || screen == "CharacterSelectScreen") {
        hands.Wait(0.2);  // the tower is on its way, or the results are being answered
        return true;
    }
    return screen == "BattleScreen";
}

}  // namespace klonky
