/*
 * Picks the camera the world is drawn from and turns world points into screen positions. Each
 * projection builds a fresh WorldView from the current transform and lens fields, so changes to
 * them take effect at the next call.
 */
#include "engine/world/Camera.h"

#include "engine/core/Scene.h"

namespace klonky {

Camera* Camera::Active(const Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : scene.Registered<Camera>())
        if (c->IsActiveAndEnabled() && (!best || c->Depth > best->Depth)) best = c;
    return best;
}

// Active() sees only cameras registered here; LeaveRegistries must undo it under the same type.
void Camera::JoinRegistries() {
    scene().Registries().Add<Camera>(*this);
}

void Camera::LeaveRegistries() {
    scene().Registries().Remove<Camera>(*this);
}

WorldView Camera::View(glm::ivec2 outputSize) const {
    return WorldView(transform().Position(), transform().Rotation(), FieldOfView, NearClip, FarClip,
                     outputSize);
}

std::optional<glm::vec3> Camera::WorldToScreen(glm::vec3 world, glm::ivec2 outputSize) const {
    auto p = View(outputSize).Project(world);
    if (!p) return std::nullopt;
    return glm::vec3(p->screen, p->depth);
}

std::optional<glm::vec3> Camera::WorldToViewport(glm::vec3 world, float aspect) const {
    // Any output of that shape gives the same fractions; 1000 rows keeps it exact enough.
    glm::ivec2 size{static_cast<int>(1000.0f * aspect + 0.5f), 1000};
    auto p = WorldToScreen(world, size);
    if (!p) return std::nullopt;
    // x and y become fractions, while z stays the view depth in world units.
    return glm::vec3(p->x / static_cast<float>(size.x), p->y / static_cast<float>(size.y), p->z);
}

}  // namespace klonky
