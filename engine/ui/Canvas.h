#pragma once
// engine/ui: retained widgets laid out in a 1080 x 1920 portrait reference space, scaled and
// letter-boxed into the window; rich-text labels, input routing, focus and scenario commands.
// A Canvas marks the root of a widget tree; UiSystem lays out, draws and routes input for it.
#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/ui/UiComponent.h"

namespace klonky {

inline constexpr float REFERENCE_WIDTH = 1080.0f;
inline constexpr float REFERENCE_HEIGHT = 1920.0f;

// Reference units to output pixels: one uniform scale, centred, bars where the window's
// shape differs from the reference.
struct CanvasMapping {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};

    static CanvasMapping Letterbox(glm::ivec2 outputSize);
    glm::vec2 ToOutput(glm::vec2 reference) const { return offset + reference * scale; }
    glm::vec2 ToReference(glm::vec2 output) const { return (output - offset) / scale; }
    RectF ToOutput(RectF r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }
};

class Canvas : public UiBehaviour<Canvas> {
  public:
    Canvas* AsCanvas() override { return this; }
    // Higher draws later (on top) and is hit first.
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }

  private:
    int sortOrder = 0;
};

}  // namespace klonky
