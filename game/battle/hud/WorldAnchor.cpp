/*
 * Projects a world point through the active camera to output pixels, then through the letterbox
 * mapping to HUD coordinates. Both steps use the same output size, or the point would land off its
 * target.
 */
#include "game/battle/hud/WorldAnchor.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"

namespace klonky {

std::optional<glm::vec2> ReferencePointOf(const Scene& scene, glm::vec3 world) {
    const Camera* camera = Camera::Active(scene);
    if (!camera) return std::nullopt;
    UiSystem* ui = UiSystem::Instance();
    // Without a UI system the reference size stands in for the window.
    glm::ivec2 output =
        ui ? ui->OutputSize()
           : glm::ivec2(static_cast<int>(REFERENCE_WIDTH), static_cast<int>(REFERENCE_HEIGHT));
    if (output.x <= 0 || output.y <= 0) return std::nullopt;
    auto screen = camera->WorldToScreen(world, output);
    if (!screen) return std::nullopt;
    return CanvasMapping::Letterbox(output).ToReference(glm::vec2(screen->x, screen->y));
}

}  // namespace klonky
