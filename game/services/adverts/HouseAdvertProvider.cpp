/*
 * Draws each advert from a picker and keeps at most one full-screen advert on show. A load stores
 * the picked advert in its kind, Show moves it to `onShow`, and Advance or Close ends it through
 * Finish, which reports to the events set for that kind. Load results are reported before the load
 * call returns, so the events have to be set first. `Changed` is raised once the state it
 * announces is in place, so listeners can read it straight back.
 */
#include "game/services/adverts/HouseAdvertProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/services/PluginInterface.h"
#include "game/services/houseads/KrHouseAdManager.h"

namespace klonky {
namespace {

// How far round a slot's rotation a pick looks for an advert with a picture.
constexpr int MAX_PICK_TRIES = 64;

// Walks the slot's rotation until it meets an advert it can use, comes back to the one it started
// with, or has made 64 tries. With A lacking a picture and B being this game's own, it sees A, B,
// A and returns none.
std::optional<SponsorAdvert> PickFromSlot(KrHouseAdManager& manager, const std::string& slot,
                                          const std::string& ownPackage) {
    std::shared_ptr<KrHouseAd> first;
    for (int i = 0; i < MAX_PICK_TRIES; ++i) {
        std::shared_ptr<KrHouseAd> advert = manager.GetAdFromSlot(slot);
        if (!advert || advert == first) break;
        if (!first) first = advert;
        if (!advert->Picture || advert->AdURL == ownPackage) continue;
        // The press handler shares ownership of the advert, so it still works after the manager
        // has let go of it.
        std::shared_ptr<const KrHouseAd> pressed = advert;
        return SponsorAdvert{advert->SlotId + std::to_string(advert->UpdateTime), advert->Picture,
                             [pressed] { pressed->AdvertPressed(); }};
    }
    return std::nullopt;
}

constexpr int64_t MICROS = 1000000;
constexpr int64_t SLIDE_MICROS = int64_t(HouseAdvertProvider::SLIDE_SECONDS) * MICROS;

std::string NoAdvert(const std::string& slot) {
    return "no house advert with a picture in the slot \"" + slot + "\"";
}

}  // namespace

SponsorPicker HouseAdPicker(std::function<KrHouseAdManager*()> manager) {
    return [manager = std::move(manager)](const std::string& slot) -> std::optional<SponsorAdvert> {
        KrHouseAdManager* houseAds = manager ? manager() : nullptr;
        if (!houseAds) return std::nullopt;
        const std::string own = PluginInterface::GetPackageName();
        if (auto advert = PickFromSlot(*houseAds, slot, own)) return advert;
        return PickFromSlot(*houseAds, slot + "FallBack", own);
    };
}

HouseAdvertProvider::HouseAdvertProvider(SponsorPicker picker)
    : pick(picker ? std::move(picker) : HouseAdPicker([]() -> KrHouseAdManager* {
          Scene* scene = Scene::Current();
          return scene ? scene->FindObjectOfType<KrHouseAdManager>(true) : nullptr;
      })) {}

std::optional<SponsorAdvert> HouseAdvertProvider::Pick(const std::string& slot) const {
    if (!pick) return std::nullopt;
    std::optional<SponsorAdvert> advert = pick(slot);
    // The view divides by the picture's width and height, so one without a positive size counts as
    // no advert.
    if (advert && (!advert->picture || advert->picture->Width <= 0 || advert->picture->Height <= 0))
        return std::nullopt;
    return advert;
}

void HouseAdvertProvider::LoadBanner(const std::string& unitKey, std::function<void(int)> loaded,
                                     std::function<void(const std::string&)> failed) {
    banner = Pick(unitKey);
    Changed.Invoke();
    if (banner)
        loaded(BANNER_PIXELS);
    else
        failed(NoAdvert(unitKey));
}

void HouseAdvertProvider::SetBannerVisible(bool visible) {
    if (bannerVisible == visible) return;
    bannerVisible = visible;
    Changed.Invoke();
}

void HouseAdvertProvider::Load(FullScreen& kind, const std::string& unitKey) {
    // An advert still waiting is kept, and neither event fires for the repeated call.
    if (kind.loaded) return;
    kind.loaded = Pick(unitKey);
    if (kind.loaded) {
        if (kind.events.loaded) kind.events.loaded();
    } else if (kind.events.failed) {
        kind.events.failed(NoAdvert(unitKey));
    }
}

// A shown advert is used up: the next show needs a new load.
void HouseAdvertProvider::Show(FullScreen& kind, Shown as) {
    if (!kind.loaded || shown != Shown::None) return;
    onShow = std::move(*kind.loaded);
    // Moving out of an optional leaves it engaged, so without the reset the kind would still count
    // as loaded.
    kind.loaded.reset();
    shown = as;
    slideMicros = 0;
    Changed.Invoke();
    if (kind.events.opening) kind.events.opening();
}

int HouseAdvertProvider::SecondsLeft() const {
    if (shown != Shown::Slide) return 0;
    const int64_t left = std::max<int64_t>(SLIDE_MICROS - slideMicros, 0);
    // Rounds up: 14,000,001 microseconds left reads 15, and 14,000,000 reads 14.
    return int((left + MICROS - 1) / MICROS);
}

float HouseAdvertProvider::SlideProgress() const {
    if (shown != Shown::Slide) return 0.0f;
    return std::min(1.0f, float(double(slideMicros) / double(SLIDE_MICROS)));
}

void HouseAdvertProvider::Advance(float gameSeconds) {
    if (shown != Shown::Slide || gameSeconds <= 0.0f) return;
    const int before = SecondsLeft();
    slideMicros += std::llround(double(gameSeconds) * MICROS);
    // A frame of 1/60 s adds 16,667, so 899 frames give 14,983,633 and the 900th passes
    // 15,000,000.
    if (slideMicros >= SLIDE_MICROS)
        Finish(true);
    else if (SecondsLeft() != before)
        Changed.Invoke();
}

void HouseAdvertProvider::Close() {
    if (shown != Shown::None) Finish(false);
}

// The slide reports its reward before it closes, as a watched video does.
void HouseAdvertProvider::Finish(bool watched) {
    // The kind is remembered and the state cleared first, so a handler that loads or shows the
    // next advert finds nothing on show.
    const Shown was = shown;
    shown = Shown::None;
    slideMicros = 0;
    Changed.Invoke();
    const AdvertEvents& events = was == Shown::Slide ? slide.events : interstitial.events;
    if (watched && events.rewarded) events.rewarded();
    if (events.closed) events.closed();
}

void HouseAdvertProvider::Press() {
    const SponsorAdvert* advert = OnShow();
    if (!advert) advert = Banner();
    if (advert && advert->press) advert->press();
}

}  // namespace klonky
