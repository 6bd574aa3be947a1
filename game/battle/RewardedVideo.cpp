#include "game/battle/RewardedVideo.h"

#include "engine/core/Log.h"

namespace klonky {

void NoRewardedVideo::ShowVideo(std::function<void()> /*onWatched*/) {
    ++refusals;
    Log::Info("Video Unavailable: Try again later");
}

}  // namespace klonky
