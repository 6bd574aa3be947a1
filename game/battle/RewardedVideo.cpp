/*
 * Counts each refused request and tells the player, without ever running the reward.
 */
#include "game/battle/RewardedVideo.h"

#include "game/shell/KrMsgBox.h"

namespace klonky {

void NoRewardedVideo::ShowVideo(std::function<void()> /*onWatched*/) {
    ++refusals;
    KrMsgBox::Show("Video Unavailable", "Try again later", KrMsgBoxType::OK);
}

}  // namespace klonky
