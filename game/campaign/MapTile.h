#pragma once
// A piece of the map's endless scenery: a block of the city, one of a row of equal pieces that
// together span twice ParallaxWidth. A piece that drifts past either end of that span as the map
// is dragged jumps to the other end, so a few pieces keep the city going however far the map goes.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class MapTile : public Behaviour<MapTile> {
  public:
    // Nothing is declared: the map builds its pieces in code.
    static const FieldList<MapTile>& Fields();

    // Where the piece stood when built, in its parent's space.
    glm::vec3 startPosition{0.0f};
    float ParallaxWidth = 0.0f;

    // Back where it was built.
    void ResetPosition();
    // Wraps the piece into [-ParallaxWidth, +ParallaxWidth] along the world x axis.
    void Wrap();
    void Update() override { Wrap(); }
};

}  // namespace klonky
