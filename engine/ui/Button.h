#pragma once
// A tappable widget. Click fires when a press is released over the button without having
// left it; holding for HoldThreshold seconds fires Held instead (and, by default, no click).
// It tints the Image on its object with its normal, pressed or disabled colour.
#include "engine/core/Event.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiComponent.h"

namespace klonky {

class Image;

class Button : public UiBehaviour<Button>, public PointerTarget {
  public:
    static constexpr float DEFAULT_HOLD_THRESHOLD = 0.35f;

    Button() = default;
    Button(const Button& other);

    PointerTarget* AsPointerTarget() override { return this; }

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool value);
    bool Pressed() const { return pressed; }

    Color NormalColor() const { return normalColor; }
    Color PressedColor() const { return pressedColor; }
    Color DisabledColor() const { return disabledColor; }
    void SetColors(Color normal, Color pressedTint, Color disabled);

    float HoldThreshold() const { return holdThreshold; }
    void SetHoldThreshold(float seconds) { holdThreshold = seconds; }
    // When set (the default), a press that reached Held does not also click.
    void SetHoldSuppressesClick(bool value) { holdSuppressesClick = value; }

    // Raises Clicked as a tap would (also what Enter does on the focused button).
    void Click();

    Event<> Clicked;
    Event<> PointerDown;
    Event<> PointerUp;
    Event<> PointerExit;
    Event<> Held;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerExit() override;
    void OnSubmit() override;
    bool Focusable() const override { return true; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void ApplyTint();

    bool awake = false;
    bool interactable = true;
    bool pressed = false;
    bool exited = false;
    bool held = false;
    float pressTime = 0.0f;
    float holdThreshold = DEFAULT_HOLD_THRESHOLD;
    bool holdSuppressesClick = true;
    Color normalColor{255, 255, 255, 255};
    Color pressedColor{205, 205, 205, 255};
    Color disabledColor{150, 150, 150, 170};
};

}  // namespace klonky
