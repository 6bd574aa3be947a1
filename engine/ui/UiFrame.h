#pragma once
// One frame's laid-out widget tree: every visible object in drawing order with its box,
// opacity, clip and input target. Drawing, hit testing, focus and scenario commands read it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"

namespace klonky {

class GameObject;
class Graphic;
class PointerTarget;
class TextSystem;

struct UiNode {
    GameObject* object = nullptr;
    RectF rect;                 // on the canvas, reference units, scales applied
    glm::vec2 scale{1.0f};      // product of the scales down to here
    glm::vec2 localSize{0.0f};  // unscaled size
    float alpha = 1.0f;         // canvas groups multiplied down
    bool clipped = false;
    RectF clip;                           // reference units; only when clipped
    bool interactable = true;             // no canvas group above switches input off
    PointerTarget* target = nullptr;      // nearest widget at or above this object
    PointerTarget* dragTarget = nullptr;  // nearest widget at or above that takes drags
    bool ownsTarget = false;              // `target` is a component of this very object
    int screen = -1;                      // index of the canvas child this object belongs to
};

struct UiFrame {
    struct DrawItem {
        Graphic* graphic;
        uint32_t node;
    };
    CanvasMapping mapping;
    glm::ivec2 outputSize{0};
    std::vector<UiNode> nodes;
    std::vector<DrawItem> draws;
    std::vector<uint32_t> hits;  // nodes that catch the pointer, in drawing order

    const UiNode* NodeOf(const GameObject* object) const {
        for (const UiNode& n : nodes)
            if (n.object == object) return &n;
        return nullptr;
    }
};

// What a Graphic draws with.
struct UiDrawContext {
    DrawList& list;
    const CanvasMapping& mapping;
    TextSystem* text;
    glm::ivec2 outputSize;
};

}  // namespace klonky
