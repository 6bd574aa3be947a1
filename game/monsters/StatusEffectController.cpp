/*
 * Runs one visual's phase, either from the PlayEffect routine, which also shows and hides the
 * object, or from Progress while Play is set. Both go through SetPhase, which writes the one
 * offset that the mode selects.
 */
#include "game/monsters/StatusEffectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/shell/AudioManager.h"

namespace klonky {

void StatusEffectController::Awake() {
    gameObject().SetActive(false);
}

void StatusEffectController::Update() {
    if (Play) SetPhase(Progress);
}

void StatusEffectController::SetPhase(float t) {
    switch (mode) {
        case OffsetMode::MainTexture:
            TextureOffset = {0.0f, t};
            break;
        case OffsetMode::ShaderVector:
            ShaderOffset = {0.0f, t, 0.0f, 0.0f};
            break;
        case OffsetMode::ShaderVectorReversed:
            ShaderOffset = {0.0f, -t, 0.0f, 0.0f};
            break;
    }
}

Routine StatusEffectController::PlayEffect() {
    gameObject().SetActive(true);
    if (sound)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(*sound);
    float t = 0.0f;
    // A phase of 1 takes duration seconds, so an endFrame of 2 with duration 2 lasts about 4
    // seconds.
    while (t < endFrame) {
        t += Time::DeltaTime() / duration;
        SetPhase(t);
        co_await NextFrame();
    }
    SetPhase(0.0f);
    gameObject().SetActive(false);
}

}  // namespace klonky
