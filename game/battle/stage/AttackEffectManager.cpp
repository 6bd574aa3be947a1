#include "game/battle/stage/AttackEffectManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/shell/AudioManager.h"

namespace klonky {

const FieldList<AttackEffectManager>& AttackEffectManager::Fields() {
    static const FieldList<AttackEffectManager> fields{Ref<&AttackEffectManager::effects>()};
    return fields;
}

bool AttackEffectManager::UsesAttachment(AttackEffects effect) {
    return effect == AttackEffects::FIREWORK || effect == AttackEffects::SOUND_WAVES ||
           effect == AttackEffects::ELEPHANT_WATER;
}

void AttackEffectManager::PlayAttackEffect(AttackEffects effect,
                                           std::optional<EffectAttachment> attachment) {
    if (effect == AttackEffects::NONE) return;
    if (effect == AttackEffects::RAMPAGE_CHARGE || effect == AttackEffects::FIREWORK)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayChargeRampageSound();
    AttackEffectController* controller = EffectOf(effect);
    if (!controller) return;
    if (!UsesAttachment(effect)) attachment.reset();
    // The manager runs it: an effect object that hides itself must not stop its own routine.
    StartRoutine(controller->PlayEffect(attachment));
}

void MonsterAttackEffects::Fire(AttackEffects effect,
                                const std::optional<AttackEffectMount>& mount) {
    std::optional<EffectAttachment> attachment;
    if (mount && mount->attachPoint) {
        // The mount's placement is in the frame of a monster facing its opponent, who stands
        // along the holder's -z.
        glm::quat facing = LookRotation(manager->transform().Rotation() * glm::vec3(0, 0, -1));
        attachment = EffectAttachment{*mount->attachPoint, facing * mount->localOffset,
                                      facing * mount->localRotation};
    }
    manager->PlayAttackEffect(effect, attachment);
}

}  // namespace klonky
