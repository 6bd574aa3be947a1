#pragma once
// What a move asks of the battle camera: placements (instant, or a glide towards a target),
// the rampage backdrop, and the report of each position reached. The camera itself is drawn
// by the presentation; NullBattleCamera arrives at once, draws nothing and reports nothing.
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/monsters/MonsterKinds.h"
#include "game/monsters/MoveStaging.h"

namespace klonky {

class GameObject;

class BattleCamera {
  public:
    virtual ~BattleCamera() = default;

    // Runs until the camera is at `position`. With a target, the camera looks at it and
    // moves towards `moveToTarget` over `moveTime` seconds.
    virtual Routine MoveCamera(CameraPosition position, bool instant, GameObject* target,
                               glm::vec3 moveToTarget, float moveTime) = 0;
    virtual Routine ShowRampageBackground(RampageBackground background, MonsterType type) = 0;
    virtual Routine EndRampageBackground() = 0;
    // Where the camera stands at `position`, local to its battle position (the origin when it
    // has no placements).
    virtual glm::vec3 PlacementOf(CameraPosition /*position*/) const { return glm::vec3(0.0f); }

    // Raised whenever the camera has reached a new position.
    Event<CameraPosition> CameraMoved;
};

class NullBattleCamera : public BattleCamera {
  public:
    Routine MoveCamera(CameraPosition position, bool instant, GameObject* target,
                       glm::vec3 moveToTarget, float moveTime) override;
    Routine ShowRampageBackground(RampageBackground background, MonsterType type) override;
    Routine EndRampageBackground() override;

    CameraPosition Position() const { return position; }
    bool RampageBackgroundShowing() const { return backgroundShowing; }
    int Moves() const { return moves; }

  private:
    CameraPosition position = CameraPosition::STANDARD;
    bool backgroundShowing = false;
    int moves = 0;
};

}  // namespace klonky
