#pragma once
// A vertical scroll view: its content (the first child, or the one named) moves under a
// clipped viewport, dragged by the pointer with a little inertia. The normalised position
// runs from 1 at the top to 0 at the bottom.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiComponent.h"

namespace klonky {

class GameObject;

class ScrollView : public UiBehaviour<ScrollView>, public PointerTarget {
  public:
    ScrollView() = default;
    ScrollView(const ScrollView& other);

    ScrollView* AsScrollView() override { return this; }
    PointerTarget* AsPointerTarget() override { return this; }

    GameObject* Content() const;
    // A direct child; kept by name, so a copied scroll view finds its own copy.
    void SetContent(const GameObject& child);

    float VerticalNormalizedPosition() const;
    // Applied at once when the extents are known, else at the next layout.
    void SetVerticalNormalizedPosition(float value);
    // Reference units the content is moved up by; 0 is the top.
    float ScrollOffset() const { return offset; }
    void SetScrollOffset(float value);
    float MaxOffset() const { return maxOffset; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }

    // The layout walk reports the sizes and gets the offset to move the content by.
    float ApplyExtents(float viewportHeight, float contentHeight);

    Event<float> ValueChanged;  // the normalised position

    bool Interactable() const override { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void Update() override;

  private:
    void SetOffsetNotify(float value);

    std::string contentName;
    bool interactable = true;
    bool inertia = true;
    float offset = 0.0f;
    float maxOffset = 0.0f;
    bool extentsKnown = false;
    std::optional<float> pendingNormalized;
    bool dragging = false;
    float dragStartOffset = 0.0f;
    float velocity = 0.0f;  // reference units per second, after a fling
    float draggedThisFrame = 0.0f;
    bool movedThisFrame = false;
};

}  // namespace klonky
