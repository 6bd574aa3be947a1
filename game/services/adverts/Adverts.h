#pragma once
// The hub of the game's adverts, one per scene: it holds the platform's provider with the
// banner and the interstitial made over it, and loads each with its unit key from the
// configuration document.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/services/adverts/AdvertProvider.h"
#include "game/services/adverts/BannerAdvert.h"
#include "game/services/adverts/InterstitialAdvert.h"

namespace klonky {

class Adverts : public Behaviour<Adverts> {
  public:
    // With no provider, the desktop's: no adverts.
    explicit Adverts(std::unique_ptr<AdvertProvider> provider = nullptr);
    // Nothing is declared: a copy gets the desktop's provider and loads nothing yet.
    static const FieldList<Adverts>& Fields();

    // Makes every advert object and starts their loads.
    void CreateAll();
    BannerAdvert& Banner() { return banner; }
    InterstitialAdvert& Interstitial() { return interstitial; }
    void SetConsent(const AdvertConsent& consent) { provider->SetConsent(consent); }

  private:
    std::unique_ptr<AdvertProvider> provider;
    BannerAdvert banner;
    InterstitialAdvert interstitial;
};

}  // namespace klonky
