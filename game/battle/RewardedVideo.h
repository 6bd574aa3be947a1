#pragma once
// The rewarded video the revive panel, the results, the refill panel and the reward box offer.
// The game scene gives them the adverts hub's; NoRewardedVideo, which only tells the player in
// a message box that none is available, stands in where no hub is (a bare battle harness).
#include <functional>

namespace klonky {

class RewardedVideo {
  public:
    virtual ~RewardedVideo() = default;
    virtual bool IsReady() = 0;
    // `onWatched` replaces any earlier reward and runs only once the video has been watched.
    virtual void ShowVideo(std::function<void()> onWatched) = 0;
};

class NoRewardedVideo : public RewardedVideo {
  public:
    bool IsReady() override { return false; }
    // Tells the player there is no video; the reward is dropped.
    void ShowVideo(std::function<void()> onWatched) override;
    // How often the player has been told so.
    int Refusals() const { return refusals; }

  private:
    int refusals = 0;
};

}  // namespace klonky
