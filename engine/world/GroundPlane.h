#pragma once
// The ground: a flat rectangle on its object's x-z plane in tiles of two colours (a checker
// or stripes), scrolled by the material's texture offset, fading into a haze far away.
#include <vector>

#include "engine/world/KeptDrawing.h"
#include "engine/world/WorldShape.h"

namespace klonky {

class GroundPlane : public Shape<GroundPlane> {
  public:
    enum class Pattern { Plain, Checker, Stripes };
    glm::vec2 Size{60.0f, 60.0f};
    float TileSize = 4.0f;
    Pattern TilePattern = Pattern::Checker;
    Color AlternateColor = Color::Rgb(0x7fcf6a);
    Color HazeColor = Color::Rgb(0xcfeaff);
    float HazeStart = 25.0f;  // view depth where the haze begins
    float HazeEnd = 90.0f;    // and where it is complete
    bool Overlay = false;     // a road or a square drawn over the main ground

    int SortLayer() const override { return Overlay ? LAYER_GROUND + 1 : LAYER_GROUND; }
    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    void Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list);
    // Everything of the plane's own that its drawing is made from.
    struct Look {
        glm::vec2 size;
        float tileSize;
        Pattern pattern;
        Color alternate, haze;
        float hazeStart, hazeEnd;
        bool operator==(const Look&) const = default;
    };
    KeptDrawing<Look> kept;
    std::vector<glm::vec3> gridInView;  // the tile corners in view space, kept between frames
    std::vector<glm::vec2> screen;      // a cell clipped at the near plane
    std::vector<Vertex> cellVertices;
    std::vector<uint32_t> cellIndices;
};

}  // namespace klonky
