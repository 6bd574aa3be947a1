#pragma once
// Sound output: three looping music sources (menu, battle, revive) with their own volume and
// fades, one-shot clips on the effects channel, and a master volume over all of it. The
// device in use registers itself as AudioDevice::Instance(); backends: SDL_mixer and null.
#include <array>

#include "engine/audio/Sounds.h"

namespace klonky {

class AudioDevice {
  public:
    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The device made last and still alive; nullptr when there is none.
    static AudioDevice* Instance();

    // Starts the track from its beginning, looping, at this volume (0..1).
    void PlayMusic(MusicTrack track, float volume = 1.0f);
    // Holds the track where it is; Resume goes on from there.
    void PauseMusic(MusicTrack track);
    void ResumeMusic(MusicTrack track);
    // Silence, and back to the beginning.
    void StopMusic(MusicTrack track);
    void SetMusicVolume(MusicTrack track, float volume);
    float MusicVolume(MusicTrack track) const { return Source(track).volume; }
    bool MusicPlaying(MusicTrack track) const { return Source(track).playing; }
    // From silence, starting the track from its beginning, up to full volume.
    void FadeInMusic(MusicTrack track, float seconds);
    // Down to silence; then the track pauses (so a later Resume goes on from there).
    void FadeOutMusic(MusicTrack track, float seconds);
    bool MusicFading(MusicTrack track) const { return Source(track).fadeRate != 0.0f; }

    // A one-shot clip on the effects channel; overlapping clips mix rather than cut off.
    void PlayClip(SoundClip clip, float volume = 1.0f);

    void SetMasterVolume(float volume);
    float MasterVolume() const { return master; }

    // Advances the fades by this much time; the front-end calls it once a frame.
    void Update(float deltaTime);

  protected:
    // What a backend does; volumes given here already include the master volume.
    virtual void StartTrack(MusicTrack track) = 0;  // from the beginning, looping
    virtual void PauseTrack(MusicTrack track) = 0;
    virtual void ResumeTrack(MusicTrack track) = 0;
    virtual void StopTrack(MusicTrack track) = 0;
    virtual void ApplyTrackVolume(MusicTrack track, float volume) = 0;
    virtual void StartClip(SoundClip clip, float volume) = 0;

  private:
    struct SourceState {
        float volume = 1.0f;
        bool playing = false;
        bool started = false;   // has a position to resume from
        float fadeRate = 0.0f;  // volume per second; negative fades out
    };
    SourceState& Source(MusicTrack t) { return sources[static_cast<size_t>(t)]; }
    const SourceState& Source(MusicTrack t) const { return sources[static_cast<size_t>(t)]; }
    void Apply(MusicTrack track);

    std::array<SourceState, MUSIC_TRACK_COUNT> sources{};
    float master = 1.0f;
};

}  // namespace klonky
