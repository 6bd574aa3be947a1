#include "game/shell/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"

namespace klonky {

AudioManager::~AudioManager() {
    Singleton<AudioManager>::Unregister(this);
}

void AudioManager::Awake() {
    Singleton<AudioManager>::Register(this);
}

void AudioManager::OnDestroy() {
    Singleton<AudioManager>::Unregister(this);
}

void AudioManager::PlaySound(SoundClip clip, float volume) {
    if (AudioDevice* device = AudioDevice::Instance()) device->PlayClip(clip, volume);
}

void AudioManager::PlayHitSound() {
    if (HitSounds.empty()) return;
    // Which hit sound plays decides nothing, so it must not draw from the battle's source.
    PlaySound(HitSounds[Random::Cosmetic().Pick(HitSounds.size())]);
}

}  // namespace klonky
