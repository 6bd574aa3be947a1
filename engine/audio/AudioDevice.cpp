/*
 * Keeps the volume, fade and play state of each music track and turns changes into calls such as
 * StartTrack, PauseTrack and ApplyTrackVolume. The stored volume stays separate from the master
 * volume; their product is what gets applied. Fades only set a rate, so they advance only while
 * Update is called with positive time. The device built last is the one Instance returns.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace klonky {
namespace {
AudioDevice* current = nullptr;
}  // namespace

AudioDevice::AudioDevice() {
    current = this;
}

AudioDevice::~AudioDevice() {
    // If a newer device has taken over, destroying the older one must not clear it.
    if (current == this) current = nullptr;
}

AudioDevice* AudioDevice::Instance() {
    return current;
}

void AudioDevice::Apply(MusicTrack track) {
    ApplyTrackVolume(track, Source(track).volume * master);
}

void AudioDevice::PlayMusic(MusicTrack track, float volume) {
    SourceState& s = Source(track);
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.fadeRate = 0.0f;
    s.playing = s.started = true;
    Apply(track);
    StartTrack(track);
}

void AudioDevice::PauseMusic(MusicTrack track) {
    SourceState& s = Source(track);
    s.fadeRate = 0.0f;
    if (!s.playing) return;
    s.playing = false;
    PauseTrack(track);
}

void AudioDevice::ResumeMusic(MusicTrack track) {
    SourceState& s = Source(track);
    if (s.playing) return;
    // A track never started, or stopped since, has nothing to resume, so it is played anew at its
    // stored volume.
    if (!s.started) return PlayMusic(track, s.volume);
    s.playing = true;
    Apply(track);
    ResumeTrack(track);
}

void AudioDevice::StopMusic(MusicTrack track) {
    SourceState& s = Source(track);
    s.fadeRate = 0.0f;
    s.playing = s.started = false;
    StopTrack(track);
}

void AudioDevice::SetMusicVolume(MusicTrack track, float volume) {
    Source(track).volume = std::clamp(volume, 0.0f, 1.0f);
    Apply(track);
}

void AudioDevice::FadeInMusic(MusicTrack track, float seconds) {
    PlayMusic(track, seconds > 0.0f ? 0.0f : 1.0f);
    // Set after PlayMusic, which clears the fade rate.
    if (seconds > 0.0f) Source(track).fadeRate = 1.0f / seconds;
}

void AudioDevice::FadeOutMusic(MusicTrack track, float seconds) {
    SourceState& s = Source(track);
    if (!s.playing) return;
    if (seconds <= 0.0f) {
        SetMusicVolume(track, 0.0f);
        PauseMusic(track);
        return;
    }
    // The rate is for the full range: from volume 0.5, a fade of 2 seconds is silent after 1.
    s.fadeRate = -1.0f / seconds;
}

void AudioDevice::PlayClip(SoundClip clip, float volume) {
    float v = std::clamp(volume, 0.0f, 1.0f) * master;
    if (v > 0.0f) StartClip(clip, v);
}

void AudioDevice::SetMasterVolume(float volume) {
    master = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < MUSIC_TRACK_COUNT; ++i) Apply(static_cast<MusicTrack>(i));
}

void AudioDevice::Update(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    for (int i = 0; i < MUSIC_TRACK_COUNT; ++i) {
        auto track = static_cast<MusicTrack>(i);
        SourceState& s = Source(track);
        if (s.fadeRate == 0.0f) continue;
        // Clamping makes the volume land exactly on 0 or 1, so the checks below end the fade.
        s.volume = std::clamp(s.volume + s.fadeRate * deltaTime, 0.0f, 1.0f);
        Apply(track);
        if (s.fadeRate > 0.0f && s.volume >= 1.0f) s.fadeRate = 0.0f;
        if (s.fadeRate < 0.0f && s.volume <= 0.0f) PauseMusic(track);
    }
}

}  // namespace klonky
