#include "game/services/adverts/Adverts.h"

#include "game/services/PluginInterface.h"

namespace klonky {

Adverts::Adverts(std::unique_ptr<AdvertProvider> p)
    : provider(p ? std::move(p) : std::make_unique<NoAdvertProvider>()),
      banner(*provider),
      interstitial(*provider) {}

const FieldList<Adverts>& Adverts::Fields() {
    static const FieldList<Adverts> fields{};
    return fields;
}

void Adverts::CreateAll() {
    banner.Create(PluginInterface::GetKey("GoogleAds/AndroidBannerKey"));
    interstitial.Create(PluginInterface::GetKey("GoogleAds/AndroidInterstitialKey"));
}

}  // namespace klonky
