// The battle screen in its training mode: the tower beside the player's monster, punched from
// the half of the screen that was pressed, until the monster is squashed or the time is up.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleStage.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/TrainingTower.h"
#include "game/monsters/Monster.h"

namespace klonky {

namespace {

// The monster's two spots beside the tower, in the training stage's frame; the tower stands
// half way between them.
constexpr glm::vec3 LEFT_SPOT{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 RIGHT_SPOT{0.0f, 0.0f, 5.0f};
constexpr float TOWER_Z = 2.5f;
// The training view: the stage stands this far from the camera's training placement, side
// on, so the tower's left and right are the screen's.
constexpr float VIEW_DISTANCE = 19.0f;

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The holder shares the stage's parent, so a spot of the stage is carried into that frame.
void PlaceBesideTower(GameObject& holder, const GameObject& stage, bool right) {
    const Transform& frame = stage.GetTransform();
    holder.GetTransform().SetLocalPosition(
        frame.LocalPosition() + frame.LocalRotation() * (right ? RIGHT_SPOT : LEFT_SPOT));
    holder.GetTransform().SetLocalRotation(frame.LocalRotation() *
                                           (right ? glm::quat(1, 0, 0, 0) : Yaw(180.0f)));
}

}  // namespace

void BattleScreen::ListenForTrainingInput() {
    UiSystem* ui = UiSystem::Instance();
    if (!ui) return;
    auto live = [this] { return training && IsActiveAndEnabled() && !pauseShown; };
    trainingHalf = ui->Input().ScreenHalfPressed.Subscribe([this, live](ScreenHalf half) {
        if (live()) TrainingHit(half == ScreenHalf::Right);
    });
    trainingKey = ui->Input().KeyPressed.Subscribe([this, live](Key key) {
        if (!live()) return;
        if (key == Key::Right || key == Key::ShoulderRight) TrainingHit(true);
        if (key == Key::Left || key == Key::ShoulderLeft) TrainingHit(false);
    });
}

void BattleScreen::SetUpTraining(Monster& monster) {
    Log::Info("SETUP TRAIN");
    SetPauseShown(false);
    training = true;
    gauntlett = false;
    turnCount = 0;
    tournament = nullptr;
    roundNumber = 0;
    monsterPrefab = &monster;

    UseStage(trainingCityPrefab, "the training");
    battleStage->SetTrainingPosition(0);
    GameObject& holder = battleStage->PlayerHolder();
    GameObject* spot = holder.Parent();

    if (trainingStagePrefab) {
        // Side on to the camera's training placement, far enough for the whole tower.
        glm::vec3 camera = battleStage->Camera().PlacementOf(CameraPosition::TRAINING);
        glm::vec2 ahead = glm::vec2(-camera.x, -camera.z);
        ahead = glm::length(ahead) > 0.0f ? glm::normalize(ahead) : glm::vec2(0.0f, 1.0f);
        glm::vec3 side{ahead.y, 0.0f, -ahead.x};
        glm::vec3 centre =
            glm::vec3(camera.x, 0.0f, camera.z) + glm::vec3(ahead.x, 0.0f, ahead.y) * VIEW_DISTANCE;
        GameObject& stage = scene().Instantiate(*trainingStagePrefab, spot);
        Transform& t = stage.GetTransform();
        t.SetLocalPosition(centre - side * TOWER_Z);
        t.SetLocalRotation(Yaw(glm::degrees(std::atan2(side.x, side.z))));
        stage.SetActive(true);
        trainingStage = &stage;
        timberController = stage.GetComponentInChildren<TrainingTower>();
    }
    ListenToStageCamera();

    GameObject& mine = scene().Instantiate(monster.gameObject(), &holder);
    mine.SetActive(true);
    myMonster = mine.GetComponent<Monster>();
    enemyMonster = nullptr;
    battleStage->EnemyHolder().SetActive(false);
    if (trainingStage) PlaceBesideTower(holder, *trainingStage, false);
    trainingScoreText =
        "Score: " + std::to_string(timberController ? timberController->FloorsSmashed() : 0);
    revivePanel->ResetValues();
    if (BattleLog* log = BattleLog::Instance()) {
        log->ClearLog();
        log->SetNextLine("Training Commence");
        log->Hide();
    }
    trainingTimeBar = 1.0f;
    trainingScore = trainingXpCandies = 0;
}

void BattleScreen::StartTrainingView() {
    // The screen is still hidden while it sets up: the camera moves once it is shown.
    if (trainingStage)
        StartBattleRoutine(battleStage->Camera().MoveCamera(
            CameraPosition::TRAINING, true, trainingStage->Child("LookPoint"), {}, 0.0f));
}

void BattleScreen::TrainingHit(bool right) {
    if (!training || ended || !myMonster || !timberController) return;
    myMonster->ForceAnim(myMonster->Move1());
    if (trainingStage) PlaceBesideTower(battleStage->PlayerHolder(), *trainingStage, right);
    if (right)
        timberController->HitRight(*myMonster);
    else
        timberController->HitLeft(*myMonster);
    trainingScore = timberController->FloorsSmashed();
    trainingXpCandies = timberController->CandiesCollected();
    trainingScoreText = "Score: " + std::to_string(trainingScore);
}

void BattleScreen::UpdateTraining() {
    if (!myMonster) return;
    if (timberController) {
        timberController->OnUpdate(*myMonster);
        if (!ended) {
            if (!timberController->TutorialRunning()) SetOverlay(Overlay::Training, false);
            trainingTimeBar = timberController->GetTimeLeft();
        }
    }
    if (myMonster->CurrentHealth() <= 0 && !ended) {
        ended = true;
        StartEndBattle();
    }
}

void BattleScreen::ClearTraining() {
    // The plain stage outlives the training: its holders go back to where battles expect them.
    if (trainingStage && battleStage == plainStage) {
        plainStage->PlayerHolder().GetTransform().SetLocalPosition(glm::vec3(0.0f));
        plainStage->PlayerHolder().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        plainStage->EnemyHolder().SetActive(true);
    }
    if (trainingStage) scene().Destroy(*trainingStage);
    trainingStage = nullptr;
    timberController = nullptr;
}

}  // namespace klonky
