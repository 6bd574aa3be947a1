#pragma once
// Where adverts come from on this platform. A provider loads a banner and tells how it went
// through the callbacks; the hub and its banner never see which provider it is.
#include <functional>
#include <string>

#include "game/services/KrConsentForm.h"

namespace klonky {

class AdvertProvider {
  public:
    virtual ~AdvertProvider() = default;

    // Starts loading the banner for `unitKey`; exactly one of the two callbacks follows, now
    // or later on the main thread. `heightPixels`: the loaded banner's height on the screen.
    virtual void LoadBanner(const std::string& unitKey,
                            std::function<void(int heightPixels)> loaded,
                            std::function<void(const std::string& message)> failed) = 0;
    virtual void SetBannerVisible(bool visible) = 0;

    // The full-screen advert between screens. A provider without one never has it loaded.
    virtual void LoadInterstitial(const std::string& /*unitKey*/) {}
    virtual bool IsInterstitialLoaded() const { return false; }
    virtual void ShowInterstitial() {}

    // The player's answer about personalised adverts, each time it changes.
    virtual void SetConsent(const AdvertConsent& /*consent*/) {}
};

// The desktop today: no advert network, so every banner fails to load and never shows.
class NoAdvertProvider : public AdvertProvider {
  public:
    void LoadBanner(const std::string& unitKey, std::function<void(int)> loaded,
                    std::function<void(const std::string&)> failed) override;
    void SetBannerVisible(bool /*visible*/) override {}
};

}  // namespace klonky
