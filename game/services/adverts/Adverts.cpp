/*
 * Builds the banner, interstitial and video over one shared provider, initialises that provider
 * before the first load goes out, and drives it from the game's update.
 */
#include "game/services/adverts/Adverts.h"

#include "engine/core/Time.h"
#include "game/services/PluginInterface.h"
#include "game/services/adverts/HouseAdvertProvider.h"

namespace klonky {

// Members are built in the order the class declares them, so `provider` is already set when the
// three adverts take references to it; declared after them, it would be dereferenced too early.
Adverts::Adverts(std::unique_ptr<AdvertProvider> p)
    : provider(p ? std::move(p) : std::make_unique<HouseAdvertProvider>()),
      banner(*provider),
      interstitial(*provider, *this),
      video(*provider) {}

const FieldList<Adverts>& Adverts::Fields() {
    static const FieldList<Adverts> fields{};
    return fields;
}

void Adverts::CreateAll() {
    provider->Initialise(PluginInterface::GetKey("GoogleAds/AndroidApplicationKey"));
    banner.Create(PluginInterface::GetKey("GoogleAds/AndroidBannerKey"),
                  PluginInterface::GetKey("GoogleAds/IOSBannerKey"));
    interstitial.Create(PluginInterface::GetKey("GoogleAds/AndroidInterstitialKey"),
                        PluginInterface::GetKey("GoogleAds/IOSInterstitialKey"));
    video.Create(PluginInterface::GetKey("GoogleAds/AndroidReviveVideoKey"),
                 PluginInterface::GetKey("GoogleAds/IOSReviveVideoKey"));
}

// A paused game stops the clock of whatever the provider has on show.
void Adverts::Update() {
    if (!paused) provider->Advance(Time::DeltaTime());
}

}  // namespace klonky
