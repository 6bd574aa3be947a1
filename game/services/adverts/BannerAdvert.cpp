#include "game/services/adverts/BannerAdvert.h"

#include "engine/core/Log.h"
#include "game/services/adverts/AdvertProvider.h"

namespace klonky {

void NoAdvertProvider::LoadBanner(const std::string& /*unitKey*/,
                                  std::function<void(int)> /*loaded*/,
                                  std::function<void(const std::string&)> failed) {
    failed("no advert network on this platform");
}

BannerAdvert::BannerAdvert(AdvertProvider& p) : provider(p) {}

void BannerAdvert::Create(const std::string& unitKey) {
    loaded = false;
    provider.LoadBanner(
        unitKey,
        [this](int heightPixels) {
            Log::Info("Google Ads - Banner loaded");
            loaded = true;
            bannerPixels = heightPixels;
            // A show asked for while loading happens now.
            if (wanted) ShowBanner();
        },
        [this](const std::string& message) {
            Log::Info("Google Ads - Banner failed to load: " + message);
            loaded = false;
            showing = false;
        });
}

void BannerAdvert::ShowBanner() {
    wanted = true;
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
