#pragma once
// A toy-scale tower block standing on its object's origin: floors of windows on every visible
// side, a lighter roof with a rim and rooftop bits, in one of several styles. The part below
// the ground never shows, so a block that sinks (knocked down) vanishes into the street.
#include <cstdint>
#include <vector>

#include "engine/world/KeptDrawing.h"
#include "engine/world/Prism.h"
#include "engine/world/WorldShape.h"

namespace klonky {

class BuildingModel : public Shape<BuildingModel> {
  public:
    enum class Style { Office, Apartment, Shop, Tower, Brick };
    Style BuildingStyle = Style::Office;
    int Floors = 5;
    float FloorHeight = 0.8f;
    glm::vec2 Footprint{2.4f, 2.4f};  // x and z
    uint32_t Seed = 1;                // which windows are lit, the rooftop details
    float GroundLevel = 0.0f;         // world y below which nothing is drawn

    float Height() const { return FloorHeight * static_cast<float>(Floors) + 0.25f; }

    // Starts a fall: after `delay` seconds it sinks into the ground, shaking and leaning,
    // and hides itself once it is gone.
    void KnockDown(float delay = 0.0f);
    bool Falling() const { return falling; }
    bool Fallen() const { return fallen; }

    float SortDepth(const WorldView& view) const override;
    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    // The block's own outline and rooftop box, made once and again only when the footprint
    // or the seed changes: they never move relative to the block.
    struct Geometry {
        glm::vec2 footprint{-1.0f};
        uint32_t seed = 0;
        std::vector<glm::vec2> outline, roofBox;
        std::vector<int> flatEdges;
    };
    const Geometry& LocalGeometry();
    void Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list);
    // Everything of the block's own that its drawing is made from.
    struct Look {
        Style style;
        int floors;
        float floorHeight;
        glm::vec2 footprint;
        uint32_t seed;
        float groundLevel;
        bool operator==(const Look&) const = default;
    };
    Routine Fall(float delay);
    bool falling = false;
    bool fallen = false;
    Geometry geometry;
    KeptDrawing<Look> kept;
    std::vector<PrismFace> faces;    // the sides in view, kept between frames
    std::vector<glm::vec2> scratch;  // a clipped quad on screen
    std::vector<Vertex> paneVertices;
    std::vector<uint32_t> paneIndices;
};

}  // namespace klonky
