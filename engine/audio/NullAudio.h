#pragma once
// Silent audio for tests and headless runs; remembers what would have been heard.
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace klonky {

class NullAudio : public AudioDevice {
  public:
    struct PlayedClip {
        SoundClip clip;
        float volume;  // with the master volume applied
    };
    const std::vector<PlayedClip>& PlayedClips() const { return played; }
    // How many times a track was started from its beginning.
    int Starts(MusicTrack track) const { return starts[static_cast<size_t>(track)]; }
    // The volume the backend was last told (master included).
    float OutputVolume(MusicTrack track) const { return output[static_cast<size_t>(track)]; }

  protected:
    void StartTrack(MusicTrack track) override { ++starts[static_cast<size_t>(track)]; }
    void PauseTrack(MusicTrack) override {}
    void ResumeTrack(MusicTrack) override {}
    void StopTrack(MusicTrack) override {}
    void ApplyTrackVolume(MusicTrack track, float volume) override {
        output[static_cast<size_t>(track)] = volume;
    }
    void StartClip(SoundClip clip, float volume) override { played.push_back({clip, volume}); }

  private:
    std::vector<PlayedClip> played;
    std::array<int, MUSIC_TRACK_COUNT> starts{};
    std::array<float, MUSIC_TRACK_COUNT> output{};
};

}  // namespace klonky
