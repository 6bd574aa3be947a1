#pragma once
// What the input router talks to: a widget that takes presses (buttons), drags (sliders,
// scroll views) or both. Positions are in reference units.
#include <glm/glm.hpp>

namespace klonky {

struct PointerEvent {
    glm::vec2 position{0.0f};       // where the pointer is now
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // since the last event
};

class PointerTarget {
  public:
    virtual ~PointerTarget() = default;
    virtual bool Interactable() const = 0;
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    // `inside`: released over this widget, after no exit.
    virtual void OnPointerUp(const PointerEvent& /*event*/, bool /*inside*/) {}
    // The pressed pointer left the widget, or a drag of a parent took it over.
    virtual void OnPointerExit() {}
    // The keyboard or gamepad confirm button on the focused widget.
    virtual void OnSubmit() {}
    // Drags: a widget that takes them gets the pointer once it has moved far enough (at once
    // when DragsAtOnce, as a slider's handle follows the finger from the first touch).
    virtual bool TakesDrags() const { return false; }
    virtual bool DragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
    // Arrow keys move focus only among widgets that say yes.
    virtual bool Focusable() const { return false; }
    // Left (-1) or right (+1) on the focused widget; true when the widget used the key itself
    // (a slider steps its value) rather than leaving it to move the focus.
    virtual bool OnSideways(int /*direction*/) { return false; }
};

}  // namespace klonky
