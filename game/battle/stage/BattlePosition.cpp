/*
 * Gathers the buildings of the area round this spot and later makes the near ones fall, the
 * closest first. SetCityHolder has to fill the list before RampageDestroyBuildings walks it, and
 * two flags let the fall start only once.
 */
#include "game/battle/stage/BattlePosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/stage/FallBuilding.h"

namespace klonky {

const FieldList<BattlePosition>& BattlePosition::Fields() {
    static const FieldList<BattlePosition> fields{Ref<&BattlePosition::CameraLookPoint>(),
                                                  Ref<&BattlePosition::DefaultCameraPos>(),
                                                  Ref<&BattlePosition::buildings>()};
    return fields;
}

void BattlePosition::SetCityHolder(GameObject& cityHolder) {
    GameObject* parent = gameObject().Parent();
    GameObject* area = parent ? parent->Parent() : nullptr;
    if (!area) return;
    std::vector<FallBuilding*> found;
    area->GetComponentsInChildren(found, true);
    for (FallBuilding* building : found) {
        Transform& t = building->transform();
        // World place and turn are saved before the change of parent and put back after it, so the
        // building stays where it stood.
        glm::vec3 world = t.Position();
        glm::quat turn = t.Rotation();
        building->gameObject().SetParent(&cityHolder);
        t.SetPosition(world);
        t.SetRotation(turn);
        buildings.push_back(building);
    }
}

void BattlePosition::RampageDestroyBuildings() {
    if (fallen || falling) return;
    falling = true;
    glm::vec3 here = transform().Position();
    for (FallBuilding* building : buildings) {
        float distance = glm::distance(building->transform().Position(), here);
        if (distance >= FALL_RADIUS) continue;
        building->fallTime = distance / FALL_SPREAD;
        building->StartRoutine(building->Fall());
    }
    StartRoutine(MarkFallen());
}

Routine BattlePosition::MarkFallen() {
    // The longest delay is under 15 / 25 = 0.6 seconds, so one second later each fall has begun,
    // though buildings may still be sinking.
    co_await Seconds(FALLEN_AFTER);
    fallen = true;
}

}  // namespace klonky
