#include "game/services/adverts/BannerAdvert.h"

#include "engine/core/Log.h"
#include "game/services/adverts/AdvertProvider.h"

namespace klonky {

BannerAdvert::BannerAdvert(AdvertProvider& p) : provider(p) {}

void BannerAdvert::Create(const std::string& unitKey, const std::string& /*iosKey*/) {
    key = unitKey;
    created = true;
    // It starts hidden: only the screen switch shows it.
    HideBanner();
    Load();
}

void BannerAdvert::Load() {
    loaded = false;
    provider.LoadBanner(
        key,
        [this](int heightPixels) {
            Log::Info("OnAdLoaded event received.");
            loaded = true;
            bannerPixels = heightPixels;
            // A show asked for while loading happens now.
            if (wanted) ShowBanner();
        },
        [this](const std::string& message) {
            Log::Info("BannerAd Failed to load: " + message);
            loaded = false;
            showing = false;
        });
}

void BannerAdvert::ShowBanner() {
    wanted = true;
    // A banner that failed to load is tried again each time a screen wants it.
    if (!loaded && created) Load();
    if (!loaded || showing) return;
    provider.SetBannerVisible(true);
    showing = true;
}

void BannerAdvert::HideBanner() {
    wanted = false;
    if (showing) provider.SetBannerVisible(false);
    showing = false;
}

int BannerAdvert::GetBannerHeight(int offset) const {
    int scale = screenHeight > 0 ? REFERENCE_SCREEN_HEIGHT / screenHeight : 0;
    int height = (bannerPixels + offset) * scale;
    Log::Info("Google Ads - Banner height: " + std::to_string(height));
    return height;
}

}  // namespace klonky
