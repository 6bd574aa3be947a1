#pragma once
// What the battle asks of its stage: the holders the two monsters stand in, the camera, the
// attack-effect players, whether moves may miss here, and the buildings a rampage knocks
// down. The drawn stage comes with the presentation; PlainBattleStage is an empty one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/battle/AttackEffectPlayer.h"
#include "game/battle/BattleCamera.h"

namespace klonky {

class GameObject;

class BattleStage : public Component {
  public:
    virtual GameObject& PlayerHolder() = 0;
    virtual GameObject& EnemyHolder() = 0;
    virtual BattleCamera& Camera() = 0;
    // A new attack-effect player for one monster of the battle; null when the stage has none.
    virtual std::unique_ptr<AttackEffectPlayer> CreateAttackEffects() { return nullptr; }
    // Placed at one of the stage's battle positions (a tournament names its own).
    virtual void SetBattlePosition(int /*position*/) {}
    virtual int BattlePositionCount() const { return 1; }
    // The training's spot: only the player's monster stands there.
    virtual void SetTrainingPosition(int /*position*/) {}
    virtual bool MovesCanMiss() const { return true; }
    // The rampage has landed: the buildings around the target fall.
    virtual void DestroyBuildingsByRampage() {}
};

// Two empty holders and a camera that is wherever it is asked to be.
class PlainBattleStage : public Behaviour<PlainBattleStage, BattleStage> {
  public:
    // A copy makes holders of its own on waking.
    static const FieldList<PlainBattleStage>& Fields();

    void Awake() override;
    GameObject& PlayerHolder() override { return *playerHolder; }
    GameObject& EnemyHolder() override { return *enemyHolder; }
    BattleCamera& Camera() override { return camera; }
    void DestroyBuildingsByRampage() override { ++rampageHits; }

    int RampageHits() const { return rampageHits; }

  private:
    GameObject* playerHolder = nullptr;
    GameObject* enemyHolder = nullptr;
    NullBattleCamera camera;
    int rampageHits = 0;
};

}  // namespace klonky
