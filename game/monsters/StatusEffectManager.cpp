/*
 * Maps each status effect to a visual, a sound, a surface flash or a mix of these, and plays them
 * as routines. CreateDefaultVisuals fills the slots with child objects; PlayStatusEffect then
 * picks a slot and waits for its controller to finish. Flashes are started on their own and tint
 * whichever monster view the caller passes in.
 */
#include "game/monsters/StatusEffectManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/monsters/MonsterView.h"
#include "game/monsters/StatusEffectController.h"
#include "game/shell/AudioManager.h"

namespace klonky {

// Gives the addresses of the pointer members, so that a caller can fill them in. The order must
// match NAMES in CreateDefaultVisuals, which pairs the two by position.
std::array<StatusEffectController**, 9> StatusEffectManager::Slots() {
    return {&heal,        &poison, &attackUp, &attackDown, &defenceUp,
            &defenceDown, &stun,   &sleep,    &shield};
}

const FieldList<StatusEffectManager>& StatusEffectManager::Fields() {
    static const FieldList<StatusEffectManager> fields{
        Field<&StatusEffectManager::PoisonColor>(), Ref<&StatusEffectManager::heal>(),
        Ref<&StatusEffectManager::poison>(),        Ref<&StatusEffectManager::attackUp>(),
        Ref<&StatusEffectManager::attackDown>(),    Ref<&StatusEffectManager::defenceUp>(),
        Ref<&StatusEffectManager::defenceDown>(),   Ref<&StatusEffectManager::stun>(),
        Ref<&StatusEffectManager::sleep>(),         Ref<&StatusEffectManager::shield>()};
    return fields;
}

// Each call creates nine new children and repoints the slots at them, so one call per manager is
// enough.
void StatusEffectManager::CreateDefaultVisuals() {
    constexpr const char* NAMES[] = {"Heal",        "Poison", "AttackUp", "AttackDown", "DefenceUp",
                                     "DefenceDown", "Stun",   "Sleep",    "Shield"};
    size_t i = 0;
    for (StatusEffectController** slot : Slots()) {
        GameObject& object = scene().CreateObject(NAMES[i++], &gameObject());
        *slot = &object.AddComponent<StatusEffectController>();
    }
    // The sleep and shield visuals linger; the buffs are quick.
    sleep->duration = 2.5f;
    shield->duration = 1.5f;
    // Heal, poison and stun keep the controller's default of 2 seconds.
    for (StatusEffectController* quick : {attackUp, attackDown, defenceUp, defenceDown})
        quick->duration = 1.2f;
}

Routine StatusEffectManager::PlayVisual(StatusEffectController* visual) {
    if (visual)
        co_await visual->PlayEffect();
    else
        co_await NextFrame();
}

Routine StatusEffectManager::Flash(MonsterView* material, Color color) {
    if (!material) co_return;
    constexpr Color WHITE{};
    float phase = 0.0f;
    while (phase < 1.0f) {
        // The clamp makes the peak exactly 1, so the full colour is shown for a frame. With frames
        // of 0.1 seconds the phase goes 0.3, 0.6, 0.9, 1.
        phase = std::min(phase + FLASH_RATE * Time::DeltaTime(), 1.0f);
        material->SetMaterialColor(Color::Lerp(WHITE, color, phase));
        co_await NextFrame();
    }
    while (phase > 0.0f) {
        phase = std::max(phase - FLASH_RATE * Time::DeltaTime(), 0.0f);
        material->SetMaterialColor(Color::Lerp(WHITE, color, phase));
        co_await NextFrame();
    }
    // The surface ends on white, whatever colour it had before the flash.
    material->SetMaterialColor(WHITE);
}

Routine StatusEffectManager::PlayStatusEffect(StatusEffects effect, MonsterView* monsterMaterial) {
    // Without an audio manager the visuals play silently.
    AudioManager* audio = AudioManager::Instance();
    switch (effect) {
        case StatusEffects::HEAL:
            co_await PlayVisual(heal);
            break;
        case StatusEffects::POISON:
            // The flash runs beside the visual and is not waited for; this routine ends with the
            // visual alone.
            StartRoutine(Flash(monsterMaterial, PoisonColor));
            co_await PlayVisual(poison);
            break;
        case StatusEffects::ATTACK_UP:
        case StatusEffects::DEFENCE_UP:
            if (audio) audio->PlayBuffUpSound();
            co_await PlayVisual(effect == StatusEffects::ATTACK_UP ? attackUp : defenceUp);
            break;
        case StatusEffects::ATTACK_DOWN:
        case StatusEffects::DEFENCE_DOWN:
            if (audio) audio->PlayBuffDownSound();
            co_await PlayVisual(effect == StatusEffects::ATTACK_DOWN ? attackDown : defenceDown);
            break;
        case StatusEffects::STUN:
            if (audio) audio->PlayStunSound();
            co_await PlayVisual(stun);
            break;
        case StatusEffects::SLEEP:
            co_await PlayVisual(sleep);
            break;
        case StatusEffects::SPEED_UP:
        case StatusEffects::SPEED_DOWN:
        case StatusEffects::HEAL_BLOCK:
        case StatusEffects::LEVEL_UP:
            // These four share the stun visual but leave out its sound.
            co_await PlayVisual(stun);
            break;
        case StatusEffects::POISON_DAMAGE:
            // Only the flash is started, so the caller goes on without waiting for it.
            StartRoutine(Flash(monsterMaterial, PoisonColor));
            break;
        case StatusEffects::SHIELD:
            co_await PlayVisual(shield);
            break;
        case StatusEffects::NONE:
        default:
            co_await NextFrame();
            break;
    }
}

}  // namespace klonky
