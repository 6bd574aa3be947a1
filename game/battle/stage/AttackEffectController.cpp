/*
 * Plays one attack effect as a routine and picks the branch by which parts are linked. Awake gives
 * the shapes their own materials and hides the object; PlayEffect shows it again and waits through
 * the animation, particles, beam or row of pieces. Only the animator branch hides the object again
 * at its end.
 */
#include "game/battle/stage/AttackEffectController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/world/AnimationController.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/WorldShape.h"

namespace klonky {

const FieldList<AttackEffectController>& AttackEffectController::Fields() {
    static const FieldList<AttackEffectController> fields{
        Ref<&AttackEffectController::animator>(), Ref<&AttackEffectController::particlesToEnable>(),
        Ref<&AttackEffectController::mudBeam>(), Ref<&AttackEffectController::particles>()};
    return fields;
}

void AttackEffectController::Awake() {
    // Each copy scrolls and fades its own shapes, never another monster's copy of the effect.
    std::vector<WorldShape*> shapes;
    gameObject().GetComponentsInChildren(shapes, true);
    for (WorldShape* shape : shapes) shape->InstantiateMaterial();
    gameObject().SetActive(false);
}

void AttackEffectController::Attach(const std::optional<EffectAttachment>& attachment) {
    // Without an attachment the effect keeps the placement it already has.
    if (!attachment) return;
    Transform& t = transform();
    // The offset is added as it stands, so the caller must already have turned it to the monster's
    // facing, as MonsterAttackEffects::Fire does.
    t.SetPosition(attachment->point + attachment->localPosition);
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetRotation(attachment->localRotation);
}

// The attachment is taken by value so that the routine has its own copy, whatever becomes of the
// caller's.
Routine AttackEffectController::PlayEffect(std::optional<EffectAttachment> attachment) {
    gameObject().SetActive(true);
    if (animator) {
        animator->Play(ATTACK_STATE);
        Attach(attachment);
        // Lets a frame pass after Play before the state is first polled.
        co_await NextFrame();
        while (animator->IsInState(ATTACK_STATE)) co_await NextFrame();
        gameObject().SetActive(false);
    } else if (particles) {
        particles->Play();
        Attach(attachment);
        while (particles->IsPlaying()) co_await NextFrame();
    } else if (mudBeam) {
        Transform& beam = mudBeam->GetTransform();
        mudBeam->SetActive(true);
        beam.SetLocalScale({0, 0, 1});
        float t = 0.0f;
        while (t < 1.0f) {
            // Clamped to land exactly on 1, which ends the loop. Opening takes about 1/3 s and
            // closing at rate 5 about 0.2 s, with the 2 s hold between them.
            t = std::min(t + BEAM_OPEN_RATE * Time::DeltaTime(), 1.0f);
            beam.SetLocalScale({t, t, 1});
            co_await NextFrame();
        }
        co_await Seconds(BEAM_HOLD);
        while (t > 0.0f) {
            t = std::max(t - BEAM_CLOSE_RATE * Time::DeltaTime(), 0.0f);
            beam.SetLocalScale({t, t, 1});
            co_await NextFrame();
        }
        mudBeam->SetActive(false);
    } else {
        // All pieces go off first, so a replay starts from an empty row.
        for (GameObject* piece : particlesToEnable) piece->SetActive(false);
        for (GameObject* piece : particlesToEnable) {
            piece->SetActive(true);
            if (auto* rain = piece->GetComponentInChildren<AnimationController>())
                rain->Play(RAIN_STATE);
            // Pieces start at 0, 0.2, 0.4 s and so on, and stay on when the routine ends.
            co_await Seconds(RAIN_STEP);
        }
    }
}

}  // namespace klonky
