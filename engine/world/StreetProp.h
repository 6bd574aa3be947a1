#pragma once
// The furniture of the toy city, standing on its object's origin with its front along -z:
// parked cars, trees, street lamps, hydrants, road signs, benches, traffic cones, bollards,
// crash barriers, crates and moored boats. One shape a prop, so a street of them costs the
// world pass one sort entry each; a prop wholly off the output is not built.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/world/KeptDrawing.h"
#include "engine/world/Prism.h"
#include "engine/world/WorldShape.h"

namespace klonky {

class StreetProp : public Shape<StreetProp> {
  public:
    enum class Kind { Car, Tree, Lamp, Hydrant, Sign, Bench, Cone, Bollard, Barrier, Crate, Boat };
    Kind PropKind = Kind::Tree;
    // The main colour comes from the material (paint, leaves, a sign's plate); trims are fixed.

    static std::optional<Kind> KindNamed(std::string_view name);  // "Car", "Tree", ...
    static Color DefaultPaint(Kind kind);

    // The local box the prop stays inside, for culling and sorting.
    struct Bounds {
        glm::vec3 min, max;
    };
    static Bounds BoundsOf(Kind kind);

    float SortDepth(const WorldView& view) const override;
    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    void Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list);
    std::vector<glm::vec2> footprint;  // reused from part to part
    KeptDrawing<Kind> kept;
};

}  // namespace klonky
