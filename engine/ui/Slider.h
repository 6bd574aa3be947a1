#pragma once
// A horizontal slider drawn as a rounded track, a fill and a round handle. Touching the
// track jumps the handle there; dragging moves it. ValueChanged carries the new value.
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

namespace klonky {

class Slider : public UiBehaviour<Slider, Graphic>, public PointerTarget {
  public:
    Slider();
    Slider(const Slider& other);

    PointerTarget* AsPointerTarget() override { return this; }

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    // 0..1 within the range.
    float NormalizedValue() const;

    void SetColors(Color track, Color fill, Color handle);

    Event<float> ValueChanged;

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    bool TakesDrags() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool Focusable() const override { return true; }
    // Left and right step the value by this much; 0: a tenth of the range.
    void SetKeyStep(float step) { keyStep = step; }
    bool OnSideways(int direction) override;

    void Draw(UiDrawContext& context, const UiNode& node) override;

  private:
    void SetFromPointer(glm::vec2 position);

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    float keyStep = 0.0f;
    Color trackColor;
    Color fillColor;
    Color handleColor;
};

}  // namespace klonky
