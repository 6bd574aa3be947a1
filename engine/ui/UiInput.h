#pragma once
// Routes the frame's pointer and key events to widgets. The topmost object that catches the
// pointer decides (a panel blocks what is under it); its nearest widget gets the press, a
// scroll view above it takes over once the pointer moves far enough. Keys move a focus
// highlight among the buttons of the topmost screen; Enter clicks; Escape is BackPressed.
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Presentation.h"
#include "engine/ui/PointerTarget.h"

namespace klonky {

class UiSystem;
struct UiNode;

enum class ScreenHalf { Left, Right };

class UiInput : public InputHandler {
  public:
    // Reference units the pointer must travel before a press turns into a drag.
    static constexpr float DRAG_THRESHOLD = 24.0f;

    explicit UiInput(UiSystem& ui);

    void HandleInput(const InputQueue& queue, glm::ivec2 outputSize) override;

    // Every press, wherever it lands (widgets too), by the half of the window it hit; a press
    // exactly on the middle column belongs to neither.
    Event<ScreenHalf> ScreenHalfPressed;
    Event<> BackPressed;
    Event<Key> KeyPressed;

    // The widget the keyboard would click, or null; validated against the current frame.
    PointerTarget* Focused() const;
    bool FocusVisible() const { return focusVisible && Focused(); }
    void SetFocus(PointerTarget* target);
    bool PointerIsDown() const { return pointerDown; }

  private:
    void PointerDown(glm::vec2 output, glm::ivec2 outputSize);
    void PointerMove(glm::vec2 output);
    void PointerUp(glm::vec2 output);
    void KeyDown(Key key);
    void MoveFocus(glm::vec2 direction);
    bool Live(const PointerTarget* target) const;
    // The widget that would take a press at this point (null if blocked or none).
    PointerTarget* TargetAt(glm::vec2 reference) const;
    PointerEvent MakeEvent(glm::vec2 reference) const;

    UiSystem& ui;
    bool pointerDown = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    PointerTarget* pressed = nullptr;
    PointerTarget* dragCandidate = nullptr;
    PointerTarget* dragging = nullptr;
    PointerTarget* focused = nullptr;
    bool focusVisible = false;
};

}  // namespace klonky
