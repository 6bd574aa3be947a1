#include "game/services/adverts/InterstitialAdvert.h"

#include "engine/core/Log.h"
#include "game/services/adverts/AdvertProvider.h"

namespace klonky {

void InterstitialAdvert::Create(const std::string& unitKey) {
    key = unitKey;
    provider.LoadInterstitial(key);
}

bool InterstitialAdvert::IsInterstitialReady() {
    const bool ready = provider.IsInterstitialLoaded();
    Log::Info(std::string("Is interstitial ready? = ") + (ready ? "True" : "False"));
    if (!ready) provider.LoadInterstitial(key);
    return ready;
}

void InterstitialAdvert::ShowIntersitial() {
    if (IsInterstitialReady())
        provider.ShowInterstitial();
    else
        Log::Info("Interstitial not ready");
}

}  // namespace klonky
