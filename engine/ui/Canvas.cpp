/*
 * Computes the uniform scale and centring offset that fit the reference space into a window.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace klonky {

CanvasMapping CanvasMapping::Letterbox(glm::ivec2 outputSize) {
    CanvasMapping m;
    // At least one pixel each way keeps the scale above zero, since ToReference divides by it.
    glm::vec2 size(std::max(outputSize.x, 1), std::max(outputSize.y, 1));
    // A 1920 x 1080 window gives min(1.78, 0.5625) = 0.5625, with side bars of 656.25 pixels.
    m.scale = std::min(size.x / REFERENCE_WIDTH, size.y / REFERENCE_HEIGHT);
    m.offset = (size - glm::vec2(REFERENCE_WIDTH, REFERENCE_HEIGHT) * m.scale) * 0.5f;
    return m;
}

}  // namespace klonky
