/*
 * Cross-fades music by running one routine per track that moves its volume a step each frame.
 * SwitchBGM starts a fade-out of the old track and a fade-in of the new one, and StartFade keeps
 * their handles by track, so the two run side by side.
 */
#include "game/shell/BGMManager.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace klonky {

const FieldList<BGMManager>& BGMManager::Fields() {
    static const FieldList<BGMManager> fields{};
    return fields;
}

BGMManager::~BGMManager() {
    Singleton<BGMManager>::Unregister(this);
}

void BGMManager::Awake() {
    Singleton<BGMManager>::Register(this);
}

void BGMManager::OnDestroy() {
    Singleton<BGMManager>::Unregister(this);
}

MusicTrack BGMManager::TrackOf(BGM bgm) {
    switch (bgm) {
        case BGM::BATTLE:
            return MusicTrack::Battle;
        case BGM::REVIVE:
            return MusicTrack::Revive;
        case BGM::MENU:
        case BGM::NONE:
            break;
    }
    // NONE has no track of its own; SwitchBGM tests for it before asking, so this value is not
    // used for it.
    return MusicTrack::Menu;
}

void BGMManager::SwitchBGM(BGM newBGM) {
    if (newBGM == currentBGM) return;
    // NONE has nothing to fade: leaving it only fades in, going to it only fades out.
    if (currentBGM != BGM::NONE) StartFade(TrackOf(currentBGM), FadeOut(TrackOf(currentBGM)));
    if (newBGM != BGM::NONE) StartFade(TrackOf(newBGM), FadeIn(TrackOf(newBGM)));
    currentBGM = newBGM;
}

void BGMManager::StartFade(MusicTrack track, Routine fade) {
    auto index = static_cast<size_t>(track);
    StopRoutine(fades[index]);
    fades[index] = StartRoutine(std::move(fade));
}

Routine BGMManager::FadeIn(MusicTrack track) {
    AudioDevice* device = AudioDevice::Instance();
    if (!device) co_return;
    device->PlayMusic(track, 0.0f);
    float t = 0.0f;
    while (t < FADE_TIME) {
        // The clamp makes the last step land exactly on FADE_TIME, so the volume ends at 1 here
        // and at 0 in FadeOut.
        t = std::min(t + Time::DeltaTime(), FADE_TIME);
        co_await NextFrame();
        // Fetched again after each wait, as the device may have gone in the meantime.
        if ((device = AudioDevice::Instance()) == nullptr) co_return;
        device->SetMusicVolume(track, t / FADE_TIME);
    }
}

Routine BGMManager::FadeOut(MusicTrack track) {
    float t = 0.0f;
    while (t < FADE_TIME) {
        t = std::min(t + Time::DeltaTime(), FADE_TIME);
        co_await NextFrame();
        AudioDevice* device = AudioDevice::Instance();
        if (!device) co_return;
        device->SetMusicVolume(track, 1.0f - t / FADE_TIME);
    }
    // Reached only when the fade has run its full time.
    if (AudioDevice* device = AudioDevice::Instance()) device->PauseMusic(track);
}

}  // namespace klonky
