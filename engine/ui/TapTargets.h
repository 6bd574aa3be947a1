#pragma once
// What a finger could tap right now: every interactable widget on screen that is not covered,
// at its middle, by something drawn above it. Bots and checks choose from this as a player
// chooses from what is in front of them, so a screen that leaves no way on shows as no target.
#include <glm/glm.hpp>
#include <vector>

namespace klonky {

class GameObject;
class UiSystem;

struct TapTarget {
    GameObject* object = nullptr;
    glm::vec2 output{0.0f};  // where to touch it, in output pixels
};

// Lays the current scene out first, so the answer is this frame's.
std::vector<TapTarget> FindTapTargets(UiSystem& ui);

}  // namespace klonky
