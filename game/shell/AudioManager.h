#pragma once
// One-shot sound effects of the game (buttons, hits, status effects, falling buildings) on the
// effects channel of the audio device. The scene's one AudioManager registers itself.
#include <vector>

#include "engine/audio/Sounds.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace klonky {

class AudioManager : public Behaviour<AudioManager> {
  public:
    AudioManager() = default;
    AudioManager(const AudioManager&) = default;
    ~AudioManager() override;

    void Awake() override;
    void OnDestroy() override;

    // The scene's AudioManager once created; null before (and in scenes without sound).
    static AudioManager* Instance() { return Singleton<AudioManager>::Registered(); }

    std::vector<SoundClip> HitSounds{SoundClip::Hit, SoundClip::HitHeavy, SoundClip::HitSlap};
    SoundClip positiveSound = SoundClip::ButtonClick;
    SoundClip negativeSound = SoundClip::Negative;
    SoundClip chargeRampageSound = SoundClip::RampageCharge;
    SoundClip fireworkSound = SoundClip::Firework;
    SoundClip stunSound = SoundClip::Stun;
    SoundClip buffDownSound = SoundClip::BuffDown;
    SoundClip buffUpSound = SoundClip::BuffUp;
    SoundClip buildingFall = SoundClip::BuildingSmash;

    // Plays once on the effects channel; without an audio device nothing is heard.
    void PlaySound(SoundClip clip, float volume = 1.0f);
    void PlayHitSound();
    void PlayPositiveButton() { PlaySound(positiveSound); }
    void PlayNegativeButton() { PlaySound(negativeSound); }
    void PlayStunSound() { PlaySound(stunSound); }
    void PlayBuffUpSound() { PlaySound(buffUpSound); }
    void PlayBuffDownSound() { PlaySound(buffDownSound); }
    void PlayChargeRampageSound() { PlaySound(chargeRampageSound); }
    void PlayFireworkSound() { PlaySound(fireworkSound); }
    void PlayBuildingFallSound() { PlaySound(buildingFall); }

  private:
};

}  // namespace klonky
