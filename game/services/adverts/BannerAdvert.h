#pragma once
// The advert banner at the foot of the screens that allow one. It shows only once loaded; a
// banner that failed to load stays hidden whatever is asked of it.
#include <string>

namespace klonky {

class AdvertProvider;

class BannerAdvert {
  public:
    // Screens at most this tall in pixels get the banner's height at full scale.
    static constexpr int REFERENCE_SCREEN_HEIGHT = 1920;

    explicit BannerAdvert(AdvertProvider& provider);

    // Starts loading the banner for the unit key (from the configuration document); `iosKey`
    // is the other mobile platform's and unused here.
    void Create(const std::string& unitKey, const std::string& iosKey = {});
    void ShowBanner();
    void HideBanner();
    bool isShowing() const { return showing; }
    bool IsLoaded() const { return loaded; }

    // (banner pixels + offset) scaled by the whole-number quotient of the reference height by
    // the screen's: 0 on screens taller than the reference, so nothing is reserved there.
    int GetBannerHeight(int offset) const;
    // The screen's height in pixels; the manager sets it from the window before measuring.
    void SetScreenHeight(int pixels) { screenHeight = pixels; }

  private:
    void Load();

    AdvertProvider& provider;
    std::string key;
    bool created = false;
    bool loaded = false;
    bool wanted = false;
    bool showing = false;
    int bannerPixels = 0;
    int screenHeight = REFERENCE_SCREEN_HEIGHT;
};

}  // namespace klonky
