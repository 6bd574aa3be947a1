/*
 * Collects touch points for the widgets that would receive a tap, by laying out the UI and
 * hit-testing the middle of the visible part of each candidate node.
 */
#include "engine/ui/TapTargets.h"

#include <algorithm>

#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiSystem.h"

namespace klonky {

std::vector<TapTarget> FindTapTargets(UiSystem& ui) {
    const UiFrame& frame = ui.Layout(ui.OutputSize());
    std::vector<TapTarget> targets;
    for (const UiNode& node : frame.nodes) {
        if (!node.ownsTarget || !node.interactable || !node.target->Interactable() ||
            node.alpha <= 0.0f)
            continue;
        RectF r = node.rect;
        // A node spanning x 0 to 100 with a clip from 60 to 200 is touched at 80.
        if (node.clipped) {
            float x0 = std::max(r.x, node.clip.x), y0 = std::max(r.y, node.clip.y);
            float x1 = std::min(r.x + r.w, node.clip.x + node.clip.w);
            float y1 = std::min(r.y + r.h, node.clip.y + node.clip.h);
            if (x1 <= x0 || y1 <= y0) continue;
            r = {x0, y0, x1 - x0, y1 - y0};
        }
        // Targets are compared, not nodes, so a node on top with the same target doesn't rule this
        // one out.
        const UiNode* top = ui.HitTest(r.Center());
        if (!top || top->target != node.target) continue;
        targets.push_back({node.object, frame.mapping.ToOutput(r.Center())});
    }
    return targets;
}

}  // namespace klonky
