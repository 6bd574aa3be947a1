/*
 * Takes part in the presentation from construction to destruction. Each frame it gathers the
 * scene's enabled shapes with their layer and depth, sorts them, and lets them draw themselves
 * through one shared view.
 */
#include "engine/world/WorldPass.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldShape.h"

namespace klonky {

WorldPass::WorldPass(Presentation& p, Scene& s) : presentation(p), scene(s) {
    presentation.AddPass(*this);
}

WorldPass::~WorldPass() {
    presentation.RemovePass(*this);
}

void WorldPass::Draw(DrawList& list, glm::ivec2 outputSize) {
    // Reset before the early return, so a frame without an active camera counts 0 shapes.
    drawn = 0;
    Camera* camera = Camera::Active(scene);
    if (!camera) return;
    WorldView view = camera->View(outputSize);
    items.clear();
    for (WorldShape* shape : scene.Registered<WorldShape>()) {
        if (!shape->IsActiveAndEnabled()) continue;
        int layer = shape->SortLayer();
        float depth = shape->SortDepth(view);
        // Standing shapes behind the camera or past the far plane are skipped whole; the
        // sky and the ground always draw (they clip themselves).
        if (layer == WorldShape::LAYER_DEFAULT && !view.Visible(depth)) continue;
        // The size before the push is a unique running number; as the last sort key it keeps ties
        // in order, which std::sort alone doesn't promise.
        items.push_back({layer, depth, items.size(), shape});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    for (const Item& item : items) item.shape->DrawWorld(view, list);
    drawn = items.size();
}

}  // namespace klonky
