/*
 * Passes the screen's coming up and going away on to the reward's panel, skipping a null one, then
 * announces the page.
 */
#include "game/progression/DailyRewardScreen.h"

#include "game/progression/DailyReward.h"

namespace klonky {

const FieldList<DailyRewardScreen>& DailyRewardScreen::Fields() {
    static const FieldList<DailyRewardScreen> fields{};
    return fields;
}

void DailyRewardScreen::MyEnable() {
    if (reward) reward->Show();
    PageViewed.Invoke(PAGE_NAME);
}

void DailyRewardScreen::MyDisable() {
    if (reward) reward->Hide();
}

}  // namespace klonky
