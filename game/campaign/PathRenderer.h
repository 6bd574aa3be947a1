#pragma once
// A trail of footprints from a map flag to its right-hand neighbour, built as a strip of
// cross-sections: flat on the ground, or for an air path waving through the air. It is drawn
// as footprints stepping left and right along the strip.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/world/WorldShape.h"

namespace klonky {

class PathRenderer : public Shape<PathRenderer> {
  public:
    static constexpr float GROUND_STEP = 0.1f, AIR_STEP = 0.5f;
    static constexpr float GROUND_HALF_WIDTH = 0.2f, AIR_HALF_WIDTH = 0.1f;
    static constexpr float GROUND_HEIGHT = 0.01f;

    struct Target {
        // In the same space as this path object's local position.
        glm::vec3 position{0.0f};
        int tournamentID = 0;
    };

    bool IsAirPath = false;
    Color FootprintColor = Color::Rgb(0xffffff, 200);

    // Draws up to `maxSteps` cross-sections towards `target` (none: nothing, and true) and turns
    // to face it; true when the whole path is at least that long, so more steps may follow.
    bool GenerateMesh(const Target* target, int maxSteps);

    const std::string& MeshName() const { return meshName; }
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<glm::vec2>& Uvs() const { return uvs; }
    const std::vector<uint32_t>& Triangles() const { return triangles; }

    int SortLayer() const override { return IsAirPath ? LAYER_DEFAULT : LAYER_ON_GROUND; }
    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    std::string meshName;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> triangles;
    // The strip's local bounds, for skipping a path that is off the screen.
    glm::vec3 boxMin{0.0f}, boxMax{0.0f};
};

}  // namespace klonky
