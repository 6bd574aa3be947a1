#pragma once
// game/battle/camera: the battle's camera rig. It stands at named placements around the
// stage, glides between them, eases its view toward a look-at point, shakes on heavy blows
// and swaps the city for a colour-type backdrop while a rampage plays.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/camera/RampageBackdrop.h"

namespace klonky {

// A placement of the rig, local to the rig's parent (the battle position).
struct WorldCameraPosition {
    glm::vec3 Position{0.0f};
};

class GameCameraController : public Behaviour<GameCameraController>, public BattleCamera {
  public:
    static constexpr float TURN_SPEED = 2.0f;
    // This turn speed means: look straight at the target every frame (during a glide).
    static constexpr float LOOK_STRAIGHT = -1.0f;
    // A placement takes one third of a second, whatever the distance.
    static constexpr float MOVE_RATE = 3.0f;
    static constexpr float BACKDROP_TIME = 0.5f;
    // A shake starts at its strength and dies away over its time: a blow, then its echo.
    static constexpr float SHAKE_STRENGTH = 0.22f, SHAKE_TIME = 0.25f;
    static constexpr float SHAKE_BIG_STRENGTH = 0.45f, SHAKE_BIG_TIME = 0.4f;

    static const FieldList<GameCameraController>& Fields();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // cameraPosition's placement; moveTarget and moveTime matter only for PLAYER_MONSTER_FRONT,
    // which glides on from its placement. newCameraTarget null: the stage's look point.
    Routine MoveCameraToPosition(CameraPosition cameraPosition, bool instant,
                                 GameObject* newCameraTarget, glm::vec3 moveTarget, float moveTime);
    // Back to the standard placement at once.
    void ResetCamera();
    void PlayEffect(CameraEffect cameraEffect);
    Routine StartRampageEffect(RampageBackground rampageBackground, MonsterType type);
    Routine EndRampageEffect();

    // What the battle asks of its camera.
    Routine MoveCamera(CameraPosition position, bool instant, GameObject* target,
                       glm::vec3 moveToTarget, float moveTime) override;
    Routine ShowRampageBackground(RampageBackground background, MonsterType type) override {
        return StartRampageEffect(background, type);
    }
    Routine EndRampageBackground() override { return EndRampageEffect(); }

    GameObject* Sea() const { return sea; }
    void SetSea(GameObject* value) { sea = value; }
    CameraPosition CurrentCameraPosition() const { return currentCameraPosition; }
    float CameraTurnSpeed() const { return cameraTurnSpeed; }
    GameObject* CurrentCameraTarget() const { return currentCameraTarget; }
    bool Gliding() const { return static_cast<bool>(glide); }
    // The placement a position uses (STANDARD: the stage's default when set).
    glm::vec3 PlacementOf(CameraPosition position) const override;
    const BackdropPicture& PictureOf(MonsterType type) const;

    GameObject* cameraTransform = nullptr;
    GameObject* rampageBack = nullptr;
    RampageBackdrop* rampageSprite = nullptr;
    GameObject* CityHolder = nullptr;
    WorldCameraPosition StandardPosition, StageRightPosition, PlayerMonsterFrontPosition,
        EnemyMonsterFrontPosition, TrainingPosition, Zero;
    // One backdrop picture per colour type.
    BackdropPicture red{Color::Rgb(0xff6b5a), Color::Rgb(0x9b1030), Color::Rgb(0xffd27a)};
    BackdropPicture blue{Color::Rgb(0x5ab8ff), Color::Rgb(0x1a2f9b), Color::Rgb(0xc8f0ff)};
    BackdropPicture green{Color::Rgb(0x8af06b), Color::Rgb(0x11733a), Color::Rgb(0xf0ff9a)};
    BackdropPicture yellow{Color::Rgb(0xffe45a), Color::Rgb(0xd0650e), Color::Rgb(0xfffbe0)};
    BackdropPicture purple{Color::Rgb(0xc88aff), Color::Rgb(0x3d1080), Color::Rgb(0xffb3f0)};
    GameObject* DefaultCameraTarget = nullptr;
    GameObject* DefaultCameraPosition = nullptr;

  private:
    Routine Glide(glm::vec3 target, float duration);
    Routine Shake(float strength, float duration);
    Routine Backdrop(float seconds);
    void LookStraightAtTarget();

    CameraPosition currentCameraPosition = CameraPosition::STANDARD;
    GameObject* currentCameraTarget = nullptr;
    float cameraTurnSpeed = TURN_SPEED;
    GameObject* sea = nullptr;
    RoutineHandle glide;
    RoutineHandle shake;
    glm::vec3 shakeHome{0.0f};
};

}  // namespace klonky
