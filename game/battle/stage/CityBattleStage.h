#pragma once
// game/battle/stage: where a battle is fought. A city stage with its battle positions, the
// buildings a rampage knocks down, the shock wave, the camera rig made for each position and
// the attack effects every move can fire; templates come from content/stages.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/DrawList.h"
#include "engine/world/WorldView.h"
#include "game/battle/BattleStage.h"

namespace klonky {

class BattlePosition;
class GameCameraController;
class AttackEffectManager;
class MonsterModel;

class CityBattleStage : public Behaviour<CityBattleStage, BattleStage> {
  public:
    // Blocks farther than this from the battle position are not drawn.
    static constexpr float VISIBLE_RADIUS = 26.0f;
    // How far apart the two monsters stand: close enough that a portrait frame holds both
    // at a size that reads, seen from the side.
    static constexpr float MONSTER_SPACING = 2.3f;
    // Each monster turns this far from its opponent towards the standard camera, so the
    // player's monster, seen from behind its shoulder, shows its face in three-quarter view.
    static constexpr float PLAYER_TURN_DEGREES = 45.0f;
    static constexpr float ENEMY_TURN_DEGREES = 20.0f;
    // Drawn monsters range from squat to towering (crests, wings and ears included). In the
    // standard view each is sized towards this share of the screen's height, keeping this
    // power of its own size, so the big still stand taller and every pair fits between the
    // HUD bars.
    static constexpr float FRAME_SHARE = 0.27f;
    static constexpr float SIZE_KEPT = 0.12f;
    // A monster much wider than tall (spread arms, wings) is sized by its width instead, or
    // two of them would not fit side by side on a portrait screen.
    static constexpr float WIDTH_WEIGHT = 0.9f;
    // The size a fit aims at: the drawn height, or the weighted width when that is larger,
    // as a share of the output's height.
    static float SizeShare(float width, float height, float outputHeight) {
        return std::max(height, width * WIDTH_WEIGHT) / outputHeight;
    }

    static const FieldList<CityBattleStage>& Fields();

    // Gathers each position's buildings under the city and stands on the first position.
    void Awake() override;

    void SetBattlePosition(int index) override;
    int BattlePositionCount() const override { return static_cast<int>(battlePositions.size()); }
    void SetRandomBattlePosition();
    // Only the player's monster stands here; the rig keeps where it was.
    void SetTrainingPosition(int index) override;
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
    // Sizes the monsters standing in the holders for the standard view (checked every frame,
    // as the battle puts its monsters in after the position is set; measured once per look).
    void FitMonsters();
    void LateUpdate() override { FitMonsters(); }
    // The standard view of the current position, at this output size.
    WorldView StandardView(glm::ivec2 outputSize) const;
    // What a monster puts on screen in a view: the box of its solid pixels (faint fringes
    // and the ground shadow aside).
    static RectF DrawnBounds(MonsterModel& model, const WorldView& view);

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
    // The look each holder's monster was last sized for.
    struct Fitted {
        const MonsterModel* model = nullptr;
        uint32_t seed = 0;
        float height = 0;
    };
    Fitted fitted[2];
};

}  // namespace klonky
