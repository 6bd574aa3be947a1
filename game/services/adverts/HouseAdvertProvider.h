#pragma once
// The desktop's adverts: the game's own house adverts instead of an advert network. The banner
// is a house advert of the banner's slot, the interstitial a full-screen one, and the rewarded
// "video" a sponsor slide that pays only once its countdown has run out on the game clock.
// Each kind's unit key names the house-advert slot it draws from. With no advert that has a
// picture, every load fails, as a network's would with nothing to serve.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/services/adverts/AdvertProvider.h"
#include "game/services/houseads/HouseAdPicture.h"

namespace klonky {

class KrHouseAdManager;

// One house advert as it is shown: its picture and what pressing it does.
struct SponsorAdvert {
    // Names the picture (slot and version), so a view can keep what it made of it.
    std::string pictureKey;
    std::shared_ptr<const HouseAdPicture> picture;
    std::function<void()> press;
};

// The next advert of a slot that has a picture, or none.
using SponsorPicker = std::function<std::optional<SponsorAdvert>(const std::string& slot)>;

// Picks from the house adverts of the manager `manager()` finds (none: no adverts): the next
// advert of the slot with a picture that is not this game's own, else of the slot's fallback.
SponsorPicker HouseAdPicker(std::function<KrHouseAdManager*()> manager);

class HouseAdvertProvider : public AdvertProvider {
  public:
    // What the player must sit through before the slide pays.
    static constexpr float SLIDE_SECONDS = 15.0f;
    // The banner's height on the screen.
    static constexpr int BANNER_PIXELS = 80;

    enum class Shown { None, Interstitial, Slide };

    // With no picker, the house adverts of the current scene's manager.
    explicit HouseAdvertProvider(SponsorPicker picker = {});
    void SetPicker(SponsorPicker picker) { pick = std::move(picker); }

    void LoadBanner(const std::string& unitKey, std::function<void(int)> loaded,
                    std::function<void(const std::string&)> failed) override;
    void SetBannerVisible(bool visible) override;
    void SetInterstitialEvents(AdvertEvents events) override {
        interstitial.events = std::move(events);
    }
    void LoadInterstitial(const std::string& unitKey) override { Load(interstitial, unitKey); }
    bool IsInterstitialLoaded() const override { return interstitial.loaded.has_value(); }
    void ShowInterstitial() override { Show(interstitial, Shown::Interstitial); }
    void SetVideoEvents(AdvertEvents events) override { slide.events = std::move(events); }
    void LoadRewardedVideo(const std::string& unitKey) override { Load(slide, unitKey); }
    bool IsRewardedVideoLoaded() const override { return slide.loaded.has_value(); }
    void ShowRewardedVideo() override { Show(slide, Shown::Slide); }

    // What the views draw.
    Shown Showing() const { return shown; }
    // The full-screen advert on show, or none.
    const SponsorAdvert* OnShow() const { return shown == Shown::None ? nullptr : &onShow; }
    const SponsorAdvert* Banner() const { return bannerVisible && banner ? &*banner : nullptr; }
    // Whole seconds left on the slide's countdown, rounded up; 0 with no slide.
    int SecondsLeft() const;
    // The part of the countdown gone, 0 to 1.
    float SlideProgress() const;

    // Moves the slide's countdown on by game time; the hub stops calling it while paused.
    void Advance(float gameSeconds) override;
    // The player leaves the full-screen advert (its close button or the back key): a slide
    // left before its end pays nothing.
    void Close();
    // The player presses the advert on show (the full-screen one first, else the banner).
    void Press();

    // Raised when what is on show changes.
    Event<> Changed;

  private:
    // One full-screen kind: what it reports, and the advert loaded for its next show.
    struct FullScreen {
        AdvertEvents events;
        std::optional<SponsorAdvert> loaded;
    };

    std::optional<SponsorAdvert> Pick(const std::string& slot) const;
    void Load(FullScreen& kind, const std::string& unitKey);
    void Show(FullScreen& kind, Shown as);
    void Finish(bool watched);

    SponsorPicker pick;
    FullScreen interstitial;
    FullScreen slide;
    std::optional<SponsorAdvert> banner;
    bool bannerVisible = false;
    Shown shown = Shown::None;
    SponsorAdvert onShow;
    // Counted in whole microseconds, so that 900 frames of 1/60 s reach 15 s exactly.
    int64_t slideMicros = 0;
};

}  // namespace klonky
