#include "game/campaign/MapTile.h"

#include "engine/core/GameObject.h"

namespace klonky {

const FieldList<MapTile>& MapTile::Fields() {
    static const FieldList<MapTile> fields{};
    return fields;
}

void MapTile::ResetPosition() {
    gameObject().GetTransform().SetLocalPosition(startPosition);
}

void MapTile::Wrap() {
    if (ParallaxWidth <= 0.0f) return;
    Transform& t = gameObject().GetTransform();
    // The map may jump far in one frame (a flag chosen at the other end): as many wraps as it
    // takes, so no frame shows a gap.
    const float x = t.Position().x;
    const float span = 2.0f * ParallaxWidth;
    float shift = 0.0f;
    while (x + shift > ParallaxWidth) shift -= span;
    while (x + shift < -ParallaxWidth) shift += span;
    if (shift != 0.0f) t.SetLocalPosition(t.LocalPosition() + glm::vec3(shift, 0.0f, 0.0f));
}

}  // namespace klonky
