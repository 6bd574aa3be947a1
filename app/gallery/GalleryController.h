#pragma once
// Wires the gallery's widgets together (a tap counter, a hold status, the slider's and the
// scroll view's read-outs, the message box answers, the fade demo) and animates its bars.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Label;
class Image;
class ScrollView;
class FadeOverlay;

class GalleryController : public Behaviour<GalleryController> {
  public:
    // Nothing is declared: wiring belongs to the original, a copy starts unwired.
    static const FieldList<GalleryController>& Fields();

    void Keep(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }
    void SetAnimated(Image* health, Image* cooldown, Label* scrollRead, ScrollView* scroll) {
        healthBar = health;
        cooldownClock = cooldown;
        scrollReadout = scrollRead;
        scrollView = scroll;
    }
    void SetFade(FadeOverlay* overlay) { fade = overlay; }
    // Runs the transition wipe in and out once.
    void PlayFade();

    void Update() override;

  private:
    Routine FadeInAndOut();

    std::vector<Subscription> subscriptions;
    Image* healthBar = nullptr;
    Image* cooldownClock = nullptr;
    Label* scrollReadout = nullptr;
    ScrollView* scrollView = nullptr;
    FadeOverlay* fade = nullptr;
    float time = 0.0f;
};

}  // namespace klonky
