#pragma once
// Input as the front-end delivers it, in output pixels, before any widget sees it. The
// window front-end turns SDL events into these; the scenario driver makes them directly.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace klonky {

// Named keys; gamepad buttons arrive as their keyboard equivalents (d-pad = arrows, A = Enter,
// B = Back); the shoulder buttons have no keyboard twin and arrive as themselves.
enum class Key {
    Unknown,
    Up,
    Down,
    Left,
    Right,
    Enter,
    Back,
    Space,
    Tab,
    F11,
    F5,
    ShoulderLeft,
    ShoulderRight
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind;
    glm::vec2 position{0.0f};  // pointer events, output pixels
    Key key = Key::Unknown;    // key events
};

// The events of one frame, in arrival order; consumed by the UI once a frame.
class InputQueue {
  public:
    void Push(const InputEvent& event) { events.push_back(event); }
    const std::vector<InputEvent>& Events() const { return events; }
    void Clear() { events.clear(); }
    // Key names in scenarios and logs: "up", "down", "left", "right", "enter", "back", ...
    static Key KeyFromName(const std::string& name);

  private:
    std::vector<InputEvent> events;
};

}  // namespace klonky
