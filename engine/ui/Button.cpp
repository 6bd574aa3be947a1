/*
 * Pointer events drive a small press state: down starts it, leaving marks it as exited, Update
 * times it, and release decides whether it was a click. Events tell listeners about each step, and
 * the tint is worked out afresh from the same flags.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace klonky {

// Settings are copied; press state and listeners belong to the original.
Button::Button(const Button& other)
    : UiBehaviour<Button>(other),
      PointerTarget(other),
      interactable(other.interactable),
      holdThreshold(other.holdThreshold),
      holdSuppressesClick(other.holdSuppressesClick),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor) {}

void Button::Awake() {
    awake = true;
    ApplyTint();
}

void Button::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Dropping the press makes the later release return early, raising neither PointerUp nor
    // Clicked.
    if (!interactable) pressed = false;
    ApplyTint();
}

void Button::SetColors(Color normal, Color pressedTint, Color disabled) {
    normalColor = normal;
    pressedColor = pressedTint;
    disabledColor = disabled;
    ApplyTint();
}

void Button::ApplyTint() {
    // Colours and state may be set before Awake, which then applies the result once.
    if (!awake) return;
    if (auto* image = gameObject().GetComponent<Image>())
        image->SetTint(!interactable          ? disabledColor
                       : (pressed && !exited) ? pressedColor
                                              : normalColor);
}

void Button::Click() {
    if (interactable) Clicked.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed = true;
    exited = false;
    held = false;
    pressTime = 0.0f;
    ApplyTint();
    PointerDown.Invoke();
}

void Button::OnPointerExit() {
    if (!pressed || exited) return;
    exited = true;
    ApplyTint();
    PointerExit.Invoke();
}

void Button::OnPointerUp(const PointerEvent&, bool inside) {
    if (!pressed) return;
    // Decided before the PointerUp listeners run, so what they change does not alter this click.
    bool clicks = inside && !exited && interactable && !(held && holdSuppressesClick);
    pressed = false;
    ApplyTint();
    PointerUp.Invoke();
    if (clicks) Clicked.Invoke();
}

void Button::OnSubmit() {
    Click();
}

void Button::Update() {
    // Leaving stops the timer, and held limits Held to once per press. With the 0.35 s threshold
    // and frames of 0.1 s it fires on the fourth.
    if (!pressed || exited || held) return;
    pressTime += Time::DeltaTime();
    if (pressTime >= holdThreshold) {
        held = true;
        Held.Invoke();
    }
}

void Button::OnDisable() {
    // A hidden button forgets its press, so it never clicks on a later release.
    pressed = false;
    exited = false;
}

}  // namespace klonky
