/*
 * Moves the battle camera rig from coroutines and turns it once per frame in LateUpdate.
 * MoveCameraToPosition chooses a placement and a look-at target and may hand over to Glide; they
 * steer the turning through currentCameraTarget and cameraTurnSpeed. Shake offsets cameraTransform
 * and brings it back to shakeHome. The glide and shake handles stand for a running routine: a new
 * move or shake first stops the old routine, and a routine that runs to its end clears its own
 * handle.
 */
#include "game/battle/camera/GameCameraController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/camera/RampageBackdrop.h"

namespace klonky {

// A copy (the rig made from its template) keeps the placements and links; no routine runs on.
const FieldList<GameCameraController>& GameCameraController::Fields() {
    // What is not listed here, such as the current position, the turn speed and the routine
    // handles, is run-time state that a copy starts afresh from its defaults.
    static const FieldList<GameCameraController> fields{
        Field<&GameCameraController::StandardPosition>(),
        Field<&GameCameraController::StageRightPosition>(),
        Field<&GameCameraController::PlayerMonsterFrontPosition>(),
        Field<&GameCameraController::EnemyMonsterFrontPosition>(),
        Field<&GameCameraController::TrainingPosition>(),
        Field<&GameCameraController::Zero>(),
        Field<&GameCameraController::red>(),
        Field<&GameCameraController::blue>(),
        Field<&GameCameraController::green>(),
        Field<&GameCameraController::yellow>(),
        Field<&GameCameraController::purple>(),
        Ref<&GameCameraController::cameraTransform>(),
        Ref<&GameCameraController::rampageBack>(),
        Ref<&GameCameraController::rampageSprite>(),
        Ref<&GameCameraController::CityHolder>(),
        Ref<&GameCameraController::DefaultCameraTarget>(),
        Ref<&GameCameraController::DefaultCameraPosition>(),
        Ref<&GameCameraController::sea>()};
    return fields;
}

void GameCameraController::Awake() {
    if (rampageBack) rampageBack->SetActive(false);
}

void GameCameraController::Start() {
    currentCameraTarget = DefaultCameraTarget;
}

glm::vec3 GameCameraController::PlacementOf(CameraPosition position) const {
    switch (position) {
        case CameraPosition::STANDARD:
            // Read from the stage's object at each call, so moving that object moves the standard
            // placement; the stored StandardPosition serves only when there is no such object.
            return DefaultCameraPosition ? DefaultCameraPosition->GetTransform().LocalPosition()
                                         : StandardPosition.Position;
        case CameraPosition::STAGE_RIGHT:
            return StageRightPosition.Position;
        case CameraPosition::PLAYER_MONSTER_FRONT:
            return PlayerMonsterFrontPosition.Position;
        case CameraPosition::ENEMY_MONSTER_FRONT:
            return EnemyMonsterFrontPosition.Position;
        case CameraPosition::PLAYER_MONSTER_CAMERA:
        case CameraPosition::ENEMY_MONSTER_CAMERA:
            return Zero.Position;
        case CameraPosition::TRAINING:
            return TrainingPosition.Position;
    }
    return StandardPosition.Position;
}

Routine GameCameraController::MoveCamera(CameraPosition position, bool instant, GameObject* target,
                                         glm::vec3 moveToTarget, float moveTime) {
    return MoveCameraToPosition(position, instant, target, moveToTarget, moveTime);
}

Routine GameCameraController::MoveCameraToPosition(CameraPosition cameraPosition, bool instant,
                                                   GameObject* newCameraTarget,
                                                   glm::vec3 moveTarget, float moveTime) {
    // A glide left running would go on writing the rig's position against this move. Stopping it
    // midway also skips its own ending, so the handle and the turn speed, which it had set to
    // LOOK_STRAIGHT, are put back here.
    if (glide) StopRoutine(glide);
    glide = {};
    cameraTurnSpeed = TURN_SPEED;
    if (cameraPosition != currentCameraPosition) {
        CameraMoved.Invoke(cameraPosition);
        glm::vec3 placement = PlacementOf(cameraPosition);
        currentCameraTarget = newCameraTarget ? newCameraTarget : DefaultCameraTarget;
        Transform& rig = transform();
        if (instant) {
            rig.SetLocalPosition(placement);
            // An instant move cuts the view as well; LateUpdate alone would swing it round over
            // several frames.
            LookStraightAtTarget();
            currentCameraPosition = cameraPosition;
        } else {
            co_await NextFrame();
            glm::vec3 start = rig.LocalPosition();
            float t = 0.0f;
            while (t < 1.0f) {
                // At 60 frames a second t grows by 3/60 = 0.05 a frame, so the move takes about 20
                // frames. The cap at 1 makes the last step land on the placement itself.
                t = std::min(t + MOVE_RATE * Time::DeltaTime(), 1.0f);
                rig.SetLocalPosition(start + (placement - start) * t);
                co_await NextFrame();
            }
            // Set only on arrival: until then CurrentCameraPosition still reports the placement
            // being left.
            currentCameraPosition = cameraPosition;
        }
    }
    // The close-up in front of the player's monster drifts on, even when already there.
    if (cameraPosition == CameraPosition::PLAYER_MONSTER_FRONT)
        glide = StartRoutine(Glide(moveTarget, moveTime));
}

Routine GameCameraController::Glide(glm::vec3 target, float duration) {
    Log::Info("duration = " + std::to_string(duration));
    cameraTurnSpeed = LOOK_STRAIGHT;
    Transform& rig = transform();
    glm::vec3 start = rig.LocalPosition();
    float t = 0.0f;
    while (t < 1.0f) {
        // A glide of no length arrives at once.
        t = duration > 0.0f ? t + Time::DeltaTime() / duration : 1.0f;
        // With a duration of 2 s, a frame of 0.5 s adds 0.25 to t. The last frame can carry t past
        // 1, and the clamp keeps the rig from overshooting the target.
        rig.SetLocalPosition(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame();
    }
    Log::Info("Finish move camera");
    cameraTurnSpeed = TURN_SPEED;
    glide = {};
}

void GameCameraController::ResetCamera() {
    currentCameraPosition = CameraPosition::STANDARD;
    transform().SetLocalPosition(StandardPosition.Position);
    if (DefaultCameraPosition)
        transform().SetLocalPosition(DefaultCameraPosition->GetTransform().LocalPosition());
}

void GameCameraController::LookStraightAtTarget() {
    if (currentCameraTarget) transform().LookAt(currentCameraTarget->GetTransform().Position());
}

void GameCameraController::LateUpdate() {
    // Without the stage's look point the rig is not turned at all, even if a move was given a
    // target of its own.
    if (!DefaultCameraTarget) return;
    if (!currentCameraTarget) currentCameraTarget = DefaultCameraTarget;
    if (cameraTurnSpeed == LOOK_STRAIGHT) {
        LookStraightAtTarget();
        return;
    }
    Transform& rig = transform();
    glm::quat from = rig.Rotation();
    glm::quat to = LookRotation(currentCameraTarget->GetTransform().Position() - rig.Position());
    // Normalised linear interpolation, the short way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    // At 60 frames a second this covers 2/60, about 3%, of the turn still left, so the view slows
    // as it nears the target. A frame of half a second or longer completes the turn at once.
    float t = std::clamp(Time::DeltaTime() * cameraTurnSpeed, 0.0f, 1.0f);
    rig.SetRotation(glm::normalize(from * (1.0f - t) + to * t));
}

void GameCameraController::PlayEffect(CameraEffect cameraEffect) {
    if (cameraEffect == CameraEffect::NONE || !cameraTransform) return;
    // A new shake starts from where the camera rests, never from a shaken spot.
    if (shake) {
        StopRoutine(shake);
        cameraTransform->GetTransform().SetLocalPosition(shakeHome);
    }
    // Effects other than NONE and SHAKE_BIG get the small shake.
    bool big = cameraEffect == CameraEffect::SHAKE_BIG;
    shake = StartRoutine(
        Shake(big ? SHAKE_BIG_STRENGTH : SHAKE_STRENGTH, big ? SHAKE_BIG_TIME : SHAKE_TIME));
}

Routine GameCameraController::Shake(float strength, float duration) {
    Transform& camera = cameraTransform->GetTransform();
    shakeHome = camera.LocalPosition();
    float left = duration;
    Random& random = Random::Cosmetic();
    while (left > 0.0f) {
        left -= Time::DeltaTime();
        glm::vec3 offset;
        // Draws points in a cube until one falls inside the unit ball, so no direction is favoured
        // and the offset is never longer than the strength.
        do {
            offset = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                      random.Range(-1.0f, 1.0f)};
        } while (glm::dot(offset, offset) > 1.0f);
        // The shake weakens to 35% of its strength, not to nothing: the big one goes from 0.45
        // towards 0.1575, and the line after the loop then puts the camera back on shakeHome.
        float fade = std::max(left, 0.0f) / duration;
        camera.SetLocalPosition(shakeHome + offset * (strength * (0.35f + 0.65f * fade)));
        co_await NextFrame();
    }
    camera.SetLocalPosition(shakeHome);
    // An empty handle tells PlayEffect that the camera is at rest, so it does not move it back to
    // this shake's home.
    shake = {};
}

const BackdropPicture& GameCameraController::PictureOf(MonsterType type) const {
    switch (type) {
        case MonsterType::BLUE:
            return blue;
        case MonsterType::GREEN:
            return green;
        case MonsterType::YELLOW:
            return yellow;
        case MonsterType::PURPLE:
            return purple;
        case MonsterType::RED:
        default:
            return red;
    }
}

Routine GameCameraController::StartRampageEffect(RampageBackground rampageBackground,
                                                 MonsterType type) {
    // Other backgrounds change nothing on the stage, but the caller still waits the same half
    // second.
    if (rampageBackground == RampageBackground::MONSTER_TYPE) {
        if (rampageSprite) rampageSprite->Picture = PictureOf(type);
        if (rampageBack) rampageBack->SetActive(true);
        if (CityHolder) CityHolder->SetActive(false);
        if (sea) sea->SetActive(false);
    }
    co_await Seconds(BACKDROP_TIME);
}

Routine GameCameraController::EndRampageEffect() {
    // Here the wait comes before the swap, so the backdrop stays up for another half second. The
    // city and the sea are shown again whichever background was asked for.
    co_await Seconds(BACKDROP_TIME);
    if (rampageBack) rampageBack->SetActive(false);
    if (CityHolder) CityHolder->SetActive(true);
    if (sea) sea->SetActive(true);
}

}  // namespace klonky
