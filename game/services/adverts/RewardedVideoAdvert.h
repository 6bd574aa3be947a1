#pragma once
// The rewarded video every screen that pays for watching one asks for: the revive, the doubled
// coins, the energy refill, the training charge and the doubled box. The reward runs only when
// the provider reports the video watched to its end; with none loaded the player is told so.
#include <functional>
#include <string>

#include "game/battle/RewardedVideo.h"

namespace klonky {

class AdvertProvider;

class RewardedVideoAdvert : public RewardedVideo {
  public:
    explicit RewardedVideoAdvert(AdvertProvider& p) : provider(p) {}

    // `iosKey` is the other mobile platform's and unused here.
    void Create(const std::string& androidKey, const std::string& iosKey = {});
    // Loaded now; when not, a new load is started and its outcome, if already known, answers.
    bool IsReady() override;
    // Shows the loaded video, or queues "Video Unavailable" and starts a load.
    void ShowVideo();
    // Assigns `onWatched` as the reward (replacing any earlier one), then shows the video.
    void ShowVideo(std::function<void()> onWatched) override;

    std::function<void()> OnVideoOpened;
    // Assigned, not added: the last screen to offer a video is the one paid.
    std::function<void()> OnVideoWatched;

  private:
    AdvertProvider& provider;
    std::string key;
};

}  // namespace klonky
