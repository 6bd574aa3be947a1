#pragma once
// The hub of the game's adverts, one per scene: it holds the platform's provider with the
// banner, the interstitial and the rewarded video made over it, loads each with its unit key
// from the configuration document, and moves the provider on with the game clock.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/services/adverts/AdvertProvider.h"
#include "game/services/adverts/BannerAdvert.h"
#include "game/services/adverts/InterstitialAdvert.h"
#include "game/services/adverts/RewardedVideoAdvert.h"

namespace klonky {

class Adverts : public Behaviour<Adverts> {
  public:
    // With no provider, the desktop's house adverts, with nothing to draw from until a picker
    // is given.
    explicit Adverts(std::unique_ptr<AdvertProvider> provider = nullptr);
    // Nothing is declared: a copy gets a fresh desktop provider and loads nothing yet.
    static const FieldList<Adverts>& Fields();

    // Makes every advert object and starts their loads.
    void CreateAll();
    BannerAdvert& Banner() { return banner; }
    InterstitialAdvert& Interstitial() { return interstitial; }
    void SetConsent(const AdvertConsent& consent) { provider->SetConsent(consent); }
    RewardedVideoAdvert& Video() { return video; }
    AdvertProvider& Provider() { return *provider; }

    void Update() override;
    void OnApplicationPause(bool isPaused) override { paused = isPaused; }

  private:
    std::unique_ptr<AdvertProvider> provider;
    BannerAdvert banner;
    InterstitialAdvert interstitial;
    RewardedVideoAdvert video;
    bool paused = false;
};

}  // namespace klonky
