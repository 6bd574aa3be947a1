#pragma once
// A spot in the city where the two monsters stand: the camera's default look point and
// place, and the buildings around it that a rampage brings down (once per battle).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class FallBuilding;

class BattlePosition : public Behaviour<BattlePosition> {
  public:
    // Buildings this close fall; each waits distance / FALL_SPREAD seconds, so the nearest go
    // first.
    static constexpr float FALL_RADIUS = 15.0f;
    static constexpr float FALL_SPREAD = 25.0f;
    static constexpr float FALLEN_AFTER = 1.0f;

    static const FieldList<BattlePosition>& Fields();

    // Takes every building of the enclosing area and keeps it under the city, so hiding the
    // city hides them too.
    void SetCityHolder(GameObject& cityHolder);
    void RampageDestroyBuildings();

    bool Fallen() const { return fallen; }

    GameObject* CameraLookPoint = nullptr;
    GameObject* DefaultCameraPos = nullptr;
    std::vector<FallBuilding*> buildings;

  private:
    Routine MarkFallen();
    bool fallen = false;
    bool falling = false;
};

}  // namespace klonky
