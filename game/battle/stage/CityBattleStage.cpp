#include "game/battle/stage/CityBattleStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/GroundPlane.h"
#include "game/battle/camera/GameCameraController.h"
#include "game/battle/stage/AttackEffectManager.h"
#include "game/battle/stage/BattlePosition.h"
#include "game/shell/AudioManager.h"

namespace klonky {

const FieldList<CityBattleStage>& CityBattleStage::Fields() {
    static const FieldList<CityBattleStage> fields{Field<&CityBattleStage::fellDown>(),
                                                   Field<&CityBattleStage::movesCanMiss>(),
                                                   Ref<&CityBattleStage::MyMonsterHolder>(),
                                                   Ref<&CityBattleStage::EnemyMonsterHolder>(),
                                                   Ref<&CityBattleStage::battlePositions>(),
                                                   Ref<&CityBattleStage::rampageShockwave>(),
                                                   Ref<&CityBattleStage::gameCameraHolderPrefab>(),
                                                   Ref<&CityBattleStage::attackEffectsPrefab>(),
                                                   Ref<&CityBattleStage::CityHolder>(),
                                                   Ref<&CityBattleStage::sea>()};
    return fields;
}

void CityBattleStage::Awake() {
    if (CityHolder)
        for (BattlePosition* position : battlePositions) position->SetCityHolder(*CityHolder);
    if (!battlePositions.empty()) SetBattlePosition(0);
}

void CityBattleStage::SetBattlePosition(int index) {
    if (battlePositions.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(battlePositions.size()) - 1);
    currentBattlePosition = index;
    BattlePosition& position = *battlePositions[static_cast<size_t>(index)];
    Transform& player = MyMonsterHolder->GetTransform();
    Transform& enemy = EnemyMonsterHolder->GetTransform();
    MyMonsterHolder->SetParent(&position.gameObject());
    EnemyMonsterHolder->SetParent(&position.gameObject());
    // Face to face, five units apart.
    player.SetLocalPosition({0, 0, 0});
    player.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    enemy.SetLocalPosition({0, 0, 5});
    enemy.SetLocalRotation(glm::quat(1, 0, 0, 0));
    MyMonsterHolder->SetActive(true);
    EnemyMonsterHolder->SetActive(true);
    if (rampageShockwave) {
        rampageShockwave->GetTransform().SetPosition((player.Position() + enemy.Position()) * 0.5f);
        rampageShockwave->SetActive(false);
    }
    ShowBuildingsNear(position);
    PlaceRig(position, true);
}

// The city is drawn around the battle only: blocks of the other areas are far out of view,
// and drawing them would cost more than the whole HUD.
void CityBattleStage::ShowBuildingsNear(BattlePosition& position) {
    if (!CityHolder) return;
    std::vector<BuildingModel*> blocks;
    CityHolder->GetComponentsInChildren(blocks, true);
    glm::vec3 here = position.transform().Position();
    auto near = [&](const Component& c) {
        glm::vec3 d = c.transform().Position() - here;
        return d.x * d.x + d.z * d.z <= VISIBLE_RADIUS * VISIBLE_RADIUS;
    };
    for (BuildingModel* block : blocks) block->gameObject().SetActive(near(*block));
    // The other areas' roads too; the ground under the whole city stays.
    std::vector<GroundPlane*> grounds;
    CityHolder->GetComponentsInChildren(grounds, true);
    for (GroundPlane* ground : grounds)
        if (ground->Overlay) ground->gameObject().SetActive(near(*ground));
}

void CityBattleStage::SetRandomBattlePosition() {
    if (battlePositions.empty()) return;
    SetBattlePosition(Random::Battle().Range(0, static_cast<int>(battlePositions.size())));
}

void CityBattleStage::SetTrainingPosition(int index) {
    if (battlePositions.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(battlePositions.size()) - 1);
    currentBattlePosition = index;
    BattlePosition& position = *battlePositions[static_cast<size_t>(index)];
    MyMonsterHolder->SetParent(&position.gameObject());
    MyMonsterHolder->GetTransform().SetLocalPosition({0, 0, 0});
    MyMonsterHolder->GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    EnemyMonsterHolder->SetActive(false);
    ShowBuildingsNear(position);
    PlaceRig(position, false);
}

void CityBattleStage::PlaceRig(BattlePosition& position, bool reset) {
    if (!gameCameraHolderPrefab) return;
    if (gameCameraHolder) scene().Destroy(gameCameraHolder->gameObject());
    GameObject& rig = scene().Instantiate(*gameCameraHolderPrefab, &position.gameObject());
    rig.SetName("GameCameraHolder");
    gameCameraHolder = rig.GetComponent<GameCameraController>();
    gameCameraHolder->CityHolder = CityHolder;
    gameCameraHolder->DefaultCameraTarget = position.CameraLookPoint;
    gameCameraHolder->DefaultCameraPosition = position.DefaultCameraPos;
    rig.SetActive(true);
    if (reset) gameCameraHolder->ResetCamera();
    // Start straight at the look point, so the first frame is already framed.
    if (position.CameraLookPoint)
        rig.GetTransform().LookAt(position.CameraLookPoint->GetTransform().Position());
    gameCameraHolder->SetSea(sea);
}

BattleCamera& CityBattleStage::Camera() {
    return *gameCameraHolder;
}

void CityBattleStage::RampageDestroyBuildings() {
    if (battlePositions.empty()) return;
    battlePositions[static_cast<size_t>(currentBattlePosition)]->RampageDestroyBuildings();
    if (!fellDown)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayBuildingFallSound();
    if (rampageShockwave) {
        // Shown again from the start, even when it is still rolling from the last one.
        rampageShockwave->SetActive(false);
        rampageShockwave->SetActive(true);
    }
}

std::unique_ptr<AttackEffectPlayer> CityBattleStage::CreateAttackEffects() {
    if (!attackEffectsPrefab) return nullptr;
    GameObject& holder = effectPlayersMade++ == 0 ? *MyMonsterHolder : *EnemyMonsterHolder;
    GameObject& effects = scene().Instantiate(*attackEffectsPrefab, &holder);
    effects.SetName("AttackEffects");
    effects.SetActive(true);
    return std::make_unique<MonsterAttackEffects>(*effects.GetComponent<AttackEffectManager>());
}

}  // namespace klonky
