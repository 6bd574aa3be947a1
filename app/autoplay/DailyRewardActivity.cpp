#include "app/autoplay/DailyRewardActivity.h"

#include "app/autoplay/Hands.h"
#include "engine/core/Clock.h"

namespace klonky {
namespace {

int Today() {
    return static_cast<int>(Clock::Now().Ticks() / DateTime::TICKS_PER_DAY);
}

}  // namespace

bool DailyRewardActivity::Wanted(Hands& hands) {
    return lastDay != Today() && hands.CanTap(BUTTON);
}

bool DailyRewardActivity::Act(Hands& hands, Random& /*random*/) {
    if (!opened) {
        opened = true;
        lastDay = Today();
        return hands.Tap(BUTTON);
    }
    // Its close leads to the start screen; the player goes on from wherever it is.
    return hands.Visible("DailyRewardMenu/DailyRewardScreen/card");
}

}  // namespace klonky
