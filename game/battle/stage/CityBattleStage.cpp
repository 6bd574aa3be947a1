/*
 * Runs the place where a battle is fought: it moves both monster holders to one battle position,
 * hides far city blocks, makes a new camera rig there and scales the monsters to suit the view.
 * Awake gathers the buildings and picks the first position, and later changes repeat most of these
 * steps. Monsters may arrive in the holders afterwards, so their size is checked again in
 * LateUpdate. Rampages act on the current position, whose index is kept clamped to the list.
 */
#include "game/battle/stage/CityBattleStage.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/Camera.h"
#include "engine/world/GroundPlane.h"
#include "game/art/MonsterModel.h"
#include "game/battle/camera/GameCameraController.h"
#include "game/battle/stage/AttackEffectManager.h"
#include "game/battle/stage/BattlePosition.h"
#include "game/shell/AudioManager.h"

namespace klonky {
namespace {

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// The standard camera looks from the player's right shoulder (+x): a positive yaw turns a
// monster facing +z, and a negative one a monster facing -z, towards it.
const glm::quat PLAYER_FACING = Yaw(180.0f + CityBattleStage::PLAYER_TURN_DEGREES);
const glm::quat ENEMY_FACING = Yaw(-CityBattleStage::ENEMY_TURN_DEGREES);

}  // namespace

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
    // Buildings have to be under the city before a position is set, because ShowBuildingsNear
    // looks for blocks only there.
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
    // The new parent comes first, since the places and turns below are local to the battle
    // position.
    MyMonsterHolder->SetParent(&position.gameObject());
    EnemyMonsterHolder->SetParent(&position.gameObject());
    // Each turned from the other towards the camera.
    player.SetLocalPosition({0, 0, 0});
    player.SetLocalRotation(PLAYER_FACING);
    enemy.SetLocalPosition({0, 0, MONSTER_SPACING});
    enemy.SetLocalRotation(ENEMY_FACING);
    MyMonsterHolder->SetActive(true);
    EnemyMonsterHolder->SetActive(true);
    if (rampageShockwave) {
        // Uses world positions, so it has to follow the placing of both holders.
        rampageShockwave->GetTransform().SetPosition((player.Position() + enemy.Position()) * 0.5f);
        rampageShockwave->SetActive(false);
    }
    ShowBuildingsNear(position);
    PlaceRig(position, true);
    // Another view: the monsters are measured again.
    fitted[0] = fitted[1] = {};
    // Needs the new rig in place, because StandardView reads the field of view from its camera.
    FitMonsters();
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
        // Height is ignored and squares are compared. A block 24 away in x and 10 in z gives 576 +
        // 100 = 676, exactly 26 squared, and is still shown.
        return d.x * d.x + d.z * d.z <= VISIBLE_RADIUS * VISIBLE_RADIUS;
    };
    // Sets both states, so blocks hidden for an earlier position come back when they are near
    // again.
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
    MyMonsterHolder->GetTransform().SetLocalRotation(PLAYER_FACING);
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
    // The rig gets its city, target and place before it is switched on and reset, so both steps
    // can already use them.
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
    // A rig must exist, so a position has to be set first with a camera prefab present. Each new
    // position destroys the old rig, so the reference must not be kept across a change.
    return *gameCameraHolder;
}

void CityBattleStage::RampageDestroyBuildings() {
    if (battlePositions.empty()) return;
    // The position brings its buildings down once; on later calls there the shock wave still
    // rolls.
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
    // Only the first call gets the player's holder. The count never goes back, so every later call
    // on this stage gets the enemy's.
    GameObject& holder = effectPlayersMade++ == 0 ? *MyMonsterHolder : *EnemyMonsterHolder;
    GameObject& effects = scene().Instantiate(*attackEffectsPrefab, &holder);
    effects.SetName("AttackEffects");
    // The effects aim along -z at the opponent: undo the holder's turn towards the camera.
    bool mine = &holder == MyMonsterHolder;
    // The player's holder is turned 180 + 45 = 225 degrees, and -45 here leaves 180, which points
    // -z at the enemy on +z. The enemy's -20 and +20 cancel, so its -z already points at the
    // player.
    effects.GetTransform().SetLocalRotation(Yaw(mine ? -PLAYER_TURN_DEGREES : ENEMY_TURN_DEGREES));
    effects.SetActive(true);
    // The caller owns only this handle; the effects object itself belongs to the scene, under the
    // holder.
    return std::make_unique<MonsterAttackEffects>(*effects.GetComponent<AttackEffectManager>());
}

WorldView CityBattleStage::StandardView(glm::ivec2 outputSize) const {
    const BattlePosition& position = *battlePositions[static_cast<size_t>(currentBattlePosition)];
    // Uses the position's default camera place rather than where the camera is now, so camera
    // moves do not change a measurement.
    glm::vec3 at = position.DefaultCameraPos ? position.DefaultCameraPos->GetTransform().Position()
                                             : position.transform().Position();
    glm::vec3 look = position.CameraLookPoint
                         ? position.CameraLookPoint->GetTransform().Position()
                         : position.transform().Position() + glm::vec3(0, 1, MONSTER_SPACING);
    // The type needs its namespace here, because the member function Camera hides it.
    const klonky::Camera* camera =
        gameCameraHolder ? gameCameraHolder->gameObject().GetComponentInChildren<klonky::Camera>()
                         : nullptr;
    float fov = camera ? camera->FieldOfView : 40.0f;
    return WorldView(at, LookRotation(look - at), fov, 0.1f, 400.0f, outputSize);
}

RectF CityBattleStage::DrawnBounds(MonsterModel& model, const WorldView& view) {
    DrawList list;
    model.DrawWorld(view, list);
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const Vertex& v : list.Vertices()) {
        if (v.color.a < 128) continue;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Nothing solid was drawn, so the limits never crossed over. The empty box gives a share of 0,
    // and FitMonsters then keeps scale 1.
    if (lo.x > hi.x) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void CityBattleStage::FitMonsters() {
    if (battlePositions.empty()) return;
    constexpr glm::ivec2 REFERENCE{540, 960};
    GameObject* holders[2] = {MyMonsterHolder, EnemyMonsterHolder};
    for (int i = 0; i < 2; ++i) {
        MonsterModel* model =
            holders[i] ? holders[i]->GetComponentInChildren<MonsterModel>() : nullptr;
        if (!model) continue;
        Fitted now{model, model->Look.Seed, model->Look.Height};
        Fitted& last = fitted[i];
        // Runs every frame, so an unchanged model, seed and height stops here before the costly
        // trial drawing.
        if (last.model == now.model && last.seed == now.seed && last.height == now.height) continue;
        last = now;
        Transform& t = model->transform();
        // Measured at scale 1, because a scale left from an earlier fit would count twice.
        t.SetLocalScale(glm::vec3(1.0f));
        RectF drawn = DrawnBounds(*model, StandardView(REFERENCE));
        float share = SizeShare(drawn.w, drawn.h, REFERENCE.y);
        if (share <= 0.0f) continue;
        // A monster drawn at 0.54 is twice the wanted 0.27; 2 to the power 0.12 is about 1.087, so
        // it aims at 0.293 and is scaled by about 0.543.
        float wanted = FRAME_SHARE * std::pow(share / FRAME_SHARE, SIZE_KEPT);
        t.SetLocalScale(glm::vec3(wanted / share));
    }
}

}  // namespace klonky
