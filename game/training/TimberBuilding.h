#pragma once
// One floor of the training tower: its colour (for the rubble it leaves), its type (an
// obstacle or a candy on one side, or nothing), and the spin-and-fly of a smashed floor.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class GameObject;

class TimberBuilding : public Behaviour<TimberBuilding> {
  public:
    enum class TimberBuildingType {
        LeftObstacle = 0,
        RightObstacle = 1,
        CandyRight = 2,
        CandyLeft = 3,
        NoObstacle = 4
    };
    enum class BuildingColor { Blue = 0, Grey = 1, Brown = 2 };
    static constexpr int TYPE_COUNT = 5;
    static constexpr int COLOR_COUNT = 3;

    static const FieldList<TimberBuilding>& Fields();

    void OnEnable() override;
    void Update() override;

    // Ready for another turn on the tower: candy back, no fly-away, first rotation again.
    void Reset();
    void EatCandy();
    // Flies off to the side of `direction` (+1 or -1), spinning, and hides after maxFlyAwayTime.
    void KnockAway(float direction);
    bool KnockedAway() const { return knockAway; }
    bool CandyShown() const;

    BuildingColor Color = BuildingColor::Blue;
    TimberBuildingType Type = TimberBuildingType::NoObstacle;
    GameObject* candy = nullptr;
    float maxFlyAwayTime = 2.0f;
    float speedMod = 0.1f;

  private:
    bool knockAway = false;
    glm::vec3 flyAwayDirection{0.0f};
    float spinSpeed = 0.0f;
    float flyAwayTime = 0.0f;
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool enabledOnce = false;
};

}  // namespace klonky
