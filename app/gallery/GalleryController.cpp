/*
 * Each frame animates whichever gallery widgets have been wired, while a separate coroutine sweeps
 * the fade overlay's cutoff up and back down on request.
 */
#include "app/gallery/GalleryController.h"

#include <cmath>

#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/FadeOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace klonky {

const FieldList<GalleryController>& GalleryController::Fields() {
    static const FieldList<GalleryController> fields{};
    return fields;
}

void GalleryController::Update() {
    time += Time::DeltaTime();
    // The bars breathe slowly so a glance shows they are live.
    if (healthBar) healthBar->SetFillAmount(0.62f + 0.13f * std::sin(time * 1.3f));
    // Starts at 0.35 and wraps to 0 at 1, so a full cycle takes five seconds.
    if (cooldownClock) cooldownClock->SetCutoff(std::fmod(time * 0.2f + 0.35f, 1.0f));
    if (scrollReadout && scrollView)
        scrollReadout->SetText(
            "Scroll: " + FormatN0(std::lround(scrollView->VerticalNormalizedPosition() * 100.0f)) +
            "%");
}

void GalleryController::PlayFade() {
    // The routine uses the overlay unchecked, so this test must come first.
    if (fade) StartRoutine(FadeInAndOut());
}

Routine GalleryController::FadeInAndOut() {
    for (float t = 0.0f; t < 1.0f; t += Time::DeltaTime()) {
        fade->SetCutoff(t);
        co_await NextFrame();
    }
    // The loop ends without setting 1, so the full cutoff is set here before the hold.
    fade->SetCutoff(1.0f);
    co_await Seconds(0.2);
    // Double speed: down in about half a second.
    for (float t = 1.0f; t > 0.0f; t -= Time::DeltaTime() * 2.0f) {
        fade->SetCutoff(t);
        co_await NextFrame();
    }
    fade->SetCutoff(0.0f);
}

}  // namespace klonky
