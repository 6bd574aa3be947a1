/*
 * Tracks how far the content is moved up, from 0 to maxOffset, and reports changes. Setters,
 * drags, layout and coasting all change the offset through SetOffsetNotify, which fires
 * ValueChanged. maxOffset comes from ApplyExtents; a normalised position set before the first call
 * waits in pendingNormalized. During a drag, Update turns the distance OnDrag covered into a
 * speed, and after release it spends that speed as coasting.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace klonky {
namespace {
constexpr float DECELERATION = 0.135f;  // velocity left after one second of coasting
// In units per second. Exponential decay alone would approach zero without getting there.
constexpr float STOP_SPEED = 5.0f;
}  // namespace

// The copy starts with its extents unknown and with no drag or speed; listeners of ValueChanged
// are not taken over.
ScrollView::ScrollView(const ScrollView& other)
    : UiBehaviour<ScrollView>(other),
      PointerTarget(other),
      contentName(other.contentName),
      interactable(other.interactable),
      inertia(other.inertia),
      offset(other.offset),
      pendingNormalized(other.pendingNormalized) {}

void ScrollView::SetContent(const GameObject& child) {
    contentName = child.Name();
}

GameObject* ScrollView::Content() const {
    if (!contentName.empty()) return gameObject().Child(contentName);
    const auto& children = gameObject().Children();
    return children.empty() ? nullptr : children.front().get();
}

float ScrollView::VerticalNormalizedPosition() const {
    if (pendingNormalized) return *pendingNormalized;
    return maxOffset > 0.0f ? 1.0f - offset / maxOffset : 1.0f;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    velocity = 0.0f;
    if (!extentsKnown) {
        pendingNormalized = value;
        return;
    }
    SetOffsetNotify((1.0f - value) * maxOffset);
}

void ScrollView::SetScrollOffset(float value) {
    velocity = 0.0f;
    // A position still waiting would replace this offset at the next ApplyExtents.
    pendingNormalized.reset();
    SetOffsetNotify(extentsKnown ? std::clamp(value, 0.0f, maxOffset) : std::max(0.0f, value));
}

void ScrollView::SetOffsetNotify(float value) {
    if (value == offset) return;
    offset = value;
    ValueChanged.Invoke(VerticalNormalizedPosition());
}

float ScrollView::ApplyExtents(float viewportHeight, float contentHeight) {
    maxOffset = std::max(0.0f, contentHeight - viewportHeight);
    extentsKnown = true;
    if (pendingNormalized) {
        // Cleared before the event, so that listeners read the real position. Content of 900 in a
        // viewport of 500 makes maxOffset 400, and a wanted 0.75 then gives offset 100.
        float wanted = *pendingNormalized;
        pendingNormalized.reset();
        SetOffsetNotify((1.0f - wanted) * maxOffset);
    } else if (offset > maxOffset) {
        SetOffsetNotify(maxOffset);
    }
    return offset;
}

void ScrollView::OnPointerDown(const PointerEvent&) {
    velocity = 0.0f;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    dragging = true;
    velocity = 0.0f;
    pendingNormalized.reset();
    dragStartOffset = offset;
}

// Works from the press position, not from the last event: a drag begun at offset 100, pressed at y
// 300 and now at y 250, gives 150.
void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging) return;
    // Content follows the finger: moving it up scrolls down the list.
    float wanted = std::clamp(dragStartOffset - (event.position.y - event.pressPosition.y), 0.0f,
                              extentsKnown ? maxOffset : 1e9f);
    // Reads offset before it is overwritten; several events in one frame add up.
    draggedThisFrame += wanted - offset;
    movedThisFrame = true;
    SetOffsetNotify(wanted);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging = false;
    if (!inertia) velocity = 0.0f;
}

void ScrollView::Update() {
    float dt = Time::DeltaTime();
    if (dragging) {
        // The release speed is the speed of the last frames; a finger that stopped has none.
        if (dt > 0) velocity = movedThisFrame ? draggedThisFrame / dt : 0.0f;
        draggedThisFrame = 0.0f;
        movedThisFrame = false;
        return;
    }
    if (!inertia || std::abs(velocity) < STOP_SPEED || dt <= 0) {
        velocity = 0.0f;
        return;
    }
    float next = std::clamp(offset + velocity * dt, 0.0f, maxOffset);
    if (next == 0.0f || next == maxOffset) velocity = 0.0f;
    // The power makes the slowdown independent of the frame rate: 1000 units per second fall to
    // about 367 after half a second, however many frames that takes.
    velocity *= std::pow(DECELERATION, dt);
    SetOffsetNotify(next);
}

}  // namespace klonky
