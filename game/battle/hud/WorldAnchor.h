#pragma once
// Where a point of the battle world shows on the UI canvas: through the scene's active camera
// into the window, then into the letter-boxed reference space the HUD is laid out in.
#include <glm/glm.hpp>
#include <optional>

namespace klonky {

class Scene;

// nullopt when nothing draws the world or the point is behind the camera.
std::optional<glm::vec2> ReferencePointOf(const Scene& scene, glm::vec3 world);

}  // namespace klonky
