#include "game/services/adverts/RewardedVideoAdvert.h"

#include "engine/core/Log.h"
#include "game/services/adverts/AdvertProvider.h"
#include "game/shell/KrMsgBox.h"

namespace klonky {

void RewardedVideoAdvert::Create(const std::string& androidKey, const std::string& /*iosKey*/) {
    key = androidKey;
    AdvertEvents events = LoggedLoadEvents();
    events.opening = [this] {
        if (OnVideoOpened) OnVideoOpened();
    };
    // A shown video is used up: the next one starts loading as this one closes.
    events.closed = [this] { provider.LoadRewardedVideo(key); };
    events.rewarded = [this] {
        Log::Info("Google ads: HandleOnVideoWatched");
        if (OnVideoWatched) OnVideoWatched();
    };
    provider.SetVideoEvents(std::move(events));
    provider.LoadRewardedVideo(key);
}

bool RewardedVideoAdvert::IsReady() {
    if (provider.IsRewardedVideoLoaded()) return true;
    provider.LoadRewardedVideo(key);
    // A provider that loads at once is ready now: a screen that stops its clock for a video
    // must not be told there is none and then be shown one.
    return provider.IsRewardedVideoLoaded();
}

void RewardedVideoAdvert::ShowVideo() {
    if (IsReady())
        provider.ShowRewardedVideo();
    else
        KrMsgBox::Show("Video Unavailable", "Try again later", KrMsgBoxType::OK);
}

void RewardedVideoAdvert::ShowVideo(std::function<void()> onWatched) {
    OnVideoWatched = std::move(onWatched);
    ShowVideo();
}

}  // namespace klonky
