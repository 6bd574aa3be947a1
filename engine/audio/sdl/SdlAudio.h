#pragma once
// Sound through SDL_mixer: each music track loops on a reserved channel of its own (so it
// fades and sets its volume alone), the clips share a group of effect channels. Every sound is
// synthesized when the device opens.
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"

struct Mix_Chunk;

namespace klonky {

class SdlAudio : public AudioDevice {
  public:
    // nullptr (with the reason logged) when no sound device can be opened.
    static std::unique_ptr<SdlAudio> Open();
    struct Private {};
    explicit SdlAudio(Private) {}
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

  protected:
    void StartTrack(MusicTrack track) override;
    void PauseTrack(MusicTrack track) override;
    void ResumeTrack(MusicTrack track) override;
    void StopTrack(MusicTrack track) override;
    void ApplyTrackVolume(MusicTrack track, float volume) override;
    void StartClip(SoundClip clip, float volume) override;

  private:
    struct Sound {
        std::vector<int16_t> pcm;  // stereo, interleaved
        Mix_Chunk* chunk = nullptr;
    };
    void Load(Sound& sound, const AudioBuffer& buffer, bool loop);
    std::array<Sound, MUSIC_TRACK_COUNT> music;
    std::array<Sound, SOUND_CLIP_COUNT> clips;
    bool opened = false;
};

}  // namespace klonky
