#pragma once
// A perspective camera: its object's position and rotation (+z forward, +y up), a vertical
// field of view and clip distances. The world pass draws what the active camera sees: the
// enabled camera with the highest Depth (the first found on a tie).
#include <optional>

#include "engine/core/Component.h"
#include "engine/world/WorldView.h"

namespace klonky {

class Scene;

class Camera : public Behaviour<Camera> {
  public:
    float FieldOfView = 50.0f;  // degrees, vertical
    float NearClip = 0.1f;
    float FarClip = 400.0f;
    int Depth = 0;

    static Camera* Active(const Scene& scene);

    void JoinRegistries() override;
    void LeaveRegistries() override;

    WorldView View(glm::ivec2 outputSize) const;
    // Pixels (x right, y down) and view depth; nullopt when behind the camera.
    std::optional<glm::vec3> WorldToScreen(glm::vec3 world, glm::ivec2 outputSize) const;
    // As WorldToScreen, in 0..1 of the output (for placing UI over world objects).
    std::optional<glm::vec3> WorldToViewport(glm::vec3 world, float aspect) const;
};

}  // namespace klonky
