#pragma once
// The hub of the game's adverts: it holds the platform's provider and the banner made over it,
// with the banner's unit key from the configuration document.
#include <memory>

#include "game/services/adverts/AdvertProvider.h"
#include "game/services/adverts/BannerAdvert.h"

namespace klonky {

class Adverts {
  public:
    // With no provider, the desktop's: no adverts.
    explicit Adverts(std::unique_ptr<AdvertProvider> provider = nullptr);

    // Makes every advert object and starts their loads.
    void CreateAll();
    BannerAdvert& Banner() { return banner; }

  private:
    std::unique_ptr<AdvertProvider> provider;
    BannerAdvert banner;
};

}  // namespace klonky
