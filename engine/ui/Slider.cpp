/*
 * Holds a value within a range, changes it by pointer or sideways steps, and draws it. Both inputs
 * end in SetValue, which clamps and fires ValueChanged on a real change. SetFromPointer and Draw
 * share one geometry, in which the handle's centre stops half the slider's height short of either
 * end, so a change to one needs the same change in the other.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace klonky {

Slider::Slider()
    : trackColor(Color::Rgb(0x2A2F4A)),
      fillColor(Color::Rgb(0x37D67A)),
      handleColor(Color::Rgb(0xFFFFFF)) {}

Slider::Slider(const Slider& other)
    : UiBehaviour<Slider, Graphic>(other),
      PointerTarget(other),
      value(other.value),
      minValue(other.minValue),
      maxValue(other.maxValue),
      interactable(other.interactable),
      trackColor(other.trackColor),
      fillColor(other.fillColor),
      handleColor(other.handleColor) {}

// A max below min collapses the range to min, since std::clamp needs ordered bounds. The value is
// clamped again: going from 0..10 to 0..5 at value 8 sets 5 and notifies.
void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = std::max(min, max);
    SetValue(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = std::clamp(v, minValue, maxValue);
}

void Slider::SetValue(float v) {
    float old = value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing further at an end already reached stays silent.
    if (value != old) ValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetColors(Color track, Color fill, Color handle) {
    trackColor = track;
    fillColor = fill;
    handleColor = handle;
}

void Slider::SetFromPointer(glm::vec2 position) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const RectF& r = rt->CanvasRect();
    // The handle's centre stays inside the track, half a handle from each end.
    float handle = r.h * 0.5f;
    // With x 10, width 200 and height 20 the span is 180, and a pointer at x 110 gives t = 0.5.
    float span = r.w - 2.0f * handle;
    float t = span > 0 ? (position.x - r.x - handle) / span : 0.0f;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

bool Slider::OnSideways(int direction) {
    float step = keyStep > 0.0f ? keyStep : (maxValue - minValue) / 10.0f;
    SetValue(value + static_cast<float>(direction) * step);
    // Reported as handled even at an end of the range, where the value stays put.
    return true;
}

void Slider::OnBeginDrag(const PointerEvent& event) {
    SetFromPointer(event.position);
}
void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::Draw(UiDrawContext& context, const UiNode& node) {
    if (node.alpha <= 0) return;
    RectF r = context.mapping.ToOutput(node.rect);
    float handle = r.h * 0.5f;
    float trackHeight = r.h * 0.36f;
    RectF track{r.x + handle * 0.4f, r.y + (r.h - trackHeight) * 0.5f, r.w - handle * 0.8f,
                trackHeight};
    Color dim = interactable && node.interactable ? Color{} : Color{170, 170, 170, 200};
    auto shade = [&](Color c) { return (c * dim).Faded(node.alpha); };
    // Painted back to front: track, fill, shadow, handle, ring.
    context.list.AddRoundedRect(track, trackHeight * 0.5f, shade(trackColor));
    float x = r.x + handle + NormalizedValue() * (r.w - 2.0f * handle);
    RectF fill{track.x, track.y, x - track.x, trackHeight};
    // The fill ends under the handle's centre. Its radius shrinks with a short fill, so it stays
    // within half the fill's width.
    if (fill.w > 0)
        context.list.AddRoundedRect(fill, std::min(trackHeight, fill.w) * 0.5f, shade(fillColor));
    glm::vec2 center{x, r.y + r.h * 0.5f};
    context.list.AddCircle(center + glm::vec2(0, handle * 0.12f), handle * 0.92f,
                           shade(Color{0, 0, 0, 70}));
    context.list.AddCircle(center, handle * 0.9f, shade(handleColor));
    context.list.AddRing(center, handle * 0.9f, handle * 0.12f, shade(fillColor));
}

}  // namespace klonky
