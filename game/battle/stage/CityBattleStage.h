#pragma once
// game/battle/stage: where a battle is fought. A city stage with its battle positions, the
// buildings a rampage knocks down, the shock wave, the camera rig made for each position and
// the attack effects every move can fire; templates come from content/stages.
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "game/battle/BattleStage.h"

namespace klonky {

class BattlePosition;
class GameCameraController;
class AttackEffectManager;

class CityBattleStage : public Behaviour<CityBattleStage, BattleStage> {
  public:
    // Blocks farther than this from the battle position are not drawn.
    static constexpr float VISIBLE_RADIUS = 26.0f;

    static const FieldList<CityBattleStage>& Fields();

    // Gathers each position's buildings under the city and stands on the first position.
    void Awake() override;

    void SetBattlePosition(int index) override;
    void SetRandomBattlePosition();
    // Only the player's monster stands here; the rig keeps where it was.
    void SetTrainingPosition(int index);
    void RampageDestroyBuildings();
    GameCameraController* GameCameraHolder() const { return gameCameraHolder; }
    int CurrentBattlePosition() const { return currentBattlePosition; }
    const std::vector<BattlePosition*>& BattlePositions() const { return battlePositions; }

    // What the battle asks of its stage.
    GameObject& PlayerHolder() override { return *MyMonsterHolder; }
    GameObject& EnemyHolder() override { return *EnemyMonsterHolder; }
    BattleCamera& Camera() override;
    // The first made is the player's monster's, the next the enemy's (the battle links them
    // in that order); each plays from its own monster's spot.
    std::unique_ptr<AttackEffectPlayer> CreateAttackEffects() override;
    bool MovesCanMiss() const override { return movesCanMiss; }
    void SetMovesCanMiss(bool value) { movesCanMiss = value; }
    void DestroyBuildingsByRampage() override { RampageDestroyBuildings(); }

    GameObject* MyMonsterHolder = nullptr;
    GameObject* EnemyMonsterHolder = nullptr;
    std::vector<BattlePosition*> battlePositions;
    GameObject* rampageShockwave = nullptr;
    GameObject* gameCameraHolderPrefab = nullptr;
    GameObject* attackEffectsPrefab = nullptr;
    GameObject* CityHolder = nullptr;
    GameObject* sea = nullptr;
    bool fellDown = false;

  private:
    void PlaceRig(BattlePosition& position, bool reset);
    void ShowBuildingsNear(BattlePosition& position);

    bool movesCanMiss = true;
    int currentBattlePosition = 0;
    GameCameraController* gameCameraHolder = nullptr;
    int effectPlayersMade = 0;
};

}  // namespace klonky
