// Every placement the battle camera takes sees the fighters: no building of the stage stands
// between the camera and the pair, whichever battle position of whichever stage is in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/BuildingModel.h"
#include "game/battle/stage/StageContent.h"

namespace klonky {
namespace {

struct Box {
    glm::vec3 lo, hi;
};

// Whether the segment from `a` to `b` passes through the box (the slab test).
bool Crosses(glm::vec3 a, glm::vec3 b, const Box& box) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        float d = b[axis] - a[axis];
        if (d == 0.0f) {
            if (a[axis] < box.lo[axis] || a[axis] > box.hi[axis]) return false;
            continue;
        }
        float t0 = (box.lo[axis] - a[axis]) / d, t1 = (box.hi[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

glm::mat4 Turned(glm::vec3 origin, float yawDegrees) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), origin), glm::radians(yawDegrees),
                       glm::vec3(0, 1, 0));
}

Box BoxOf(const StageBuilding& b) {
    BuildingModel model;
    model.Floors = b.Floors;
    const float height = model.Height();
    glm::vec3 half{b.Footprint.x * 0.5f, 0.0f, b.Footprint.y * 0.5f};
    return {b.Position - half, b.Position + half + glm::vec3(0, height, 0)};
}

TEST(CameraSightTest, NoBuildingStandsBetweenAnyCameraPlacementAndTheFighters) {
    StageContent stages = LoadStageContent(KLONKY_CONTENT_DIR);
    ASSERT_FALSE(stages.Stages.empty());
    for (const StageTemplateData& data : stages.Stages) {
        for (size_t i = 0; i < data.Areas.size(); ++i) {
            const StageArea& area = data.Areas[i];
            // Everything in the area's frame, where its buildings stand square.
            glm::mat4 spot = Turned(glm::vec3(0.0f), area.PositionYaw);
            glm::mat4 toWorld = Turned(area.Origin, area.Yaw);
            auto inArea = [&](glm::vec3 p) { return glm::vec3(spot * glm::vec4(p, 1.0f)); };
            const std::vector<std::pair<const char*, glm::vec3>> placements{
                {"standard", area.CameraPosition},
                {"stage right", data.Camera.StageRight},
                {"player front", data.Camera.PlayerMonsterFront},
                {"enemy front", data.Camera.EnemyMonsterFront},
                {"monster camera", data.Camera.Zero}};
            // The pair stands about the look point; their heads a little above it.
            glm::vec3 look = inArea(area.LookPoint);
            for (const auto& [name, placement] : placements) {
                glm::vec3 camera = inArea(placement);
                for (glm::vec3 target : {look, look + glm::vec3(0, 1.5f, 0)}) {
                    for (const StageBuilding& b : area.Buildings)
                        EXPECT_FALSE(Crosses(camera, target, BoxOf(b)))
                            << data.Name << " area " << i << ", " << name
                            << " camera: a building at " << b.Position.x << "," << b.Position.z
                            << " is in the way";
                    // The scenery stands in the stage's own frame.
                    glm::vec3 a = toWorld * glm::vec4(camera, 1.0f);
                    glm::vec3 c = toWorld * glm::vec4(target, 1.0f);
                    for (const StageBuilding& b : data.Scenery)
                        EXPECT_FALSE(Crosses(a, c, BoxOf(b)))
                            << data.Name << " area " << i << ", " << name << " camera: scenery at "
                            << b.Position.x << "," << b.Position.z << " is in the way";
                }
            }
        }
    }
}

}  // namespace
}  // namespace klonky
