#pragma once
// Where adverts come from on this platform. A provider loads and shows a banner, a full-screen
// interstitial and a rewarded video, and tells how each went through callbacks on the main
// thread; the hub and its wrappers never see which provider it is.
#include <functional>
#include <string>

#include "game/services/KrConsentForm.h"

namespace klonky {

// What a provider reports about one full-screen kind. Any may be empty; `rewarded` comes only
// for the video, and only when it was watched to its end.
struct AdvertEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failed;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> rewarded;
};

// The events of a full-screen kind with its load and failure logged, as both wrappers log them.
AdvertEvents LoggedLoadEvents();

class AdvertProvider {
  public:
    virtual ~AdvertProvider() = default;

    virtual void Initialise(const std::string& /*applicationKey*/) {}
    // Whether a load could reach the adverts now; a provider that needs no network always can.
    virtual bool Reachable() const { return true; }
    // Game time gone by since the last frame, for a provider that draws its own adverts.
    virtual void Advance(float /*gameSeconds*/) {}

    // Starts loading the banner for `unitKey`; exactly one of the two callbacks follows, now
    // or later on the main thread. `heightPixels`: the loaded banner's height on the screen.
    virtual void LoadBanner(const std::string& unitKey,
                            std::function<void(int heightPixels)> loaded,
                            std::function<void(const std::string& message)> failed) = 0;
    virtual void SetBannerVisible(bool visible) = 0;

    // The full-screen advert between screens; events are set once, before the first load. A
    // provider without one never has it loaded.
    virtual void SetInterstitialEvents(AdvertEvents /*events*/) {}
    virtual void LoadInterstitial(const std::string& /*unitKey*/) {}
    virtual bool IsInterstitialLoaded() const { return false; }
    virtual void ShowInterstitial() {}

    // The rewarded video; a shown one is used up and must be loaded again. A provider without
    // one never has it loaded.
    virtual void SetVideoEvents(AdvertEvents /*events*/) {}
    virtual void LoadRewardedVideo(const std::string& /*unitKey*/) {}
    virtual bool IsRewardedVideoLoaded() const { return false; }
    virtual void ShowRewardedVideo() {}

    // The player's answer about personalised adverts, each time it changes.
    virtual void SetConsent(const AdvertConsent& /*consent*/) {}
};

}  // namespace klonky
