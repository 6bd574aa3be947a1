#include "engine/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace klonky {
namespace {

constexpr int EFFECT_CHANNELS = 8;
constexpr int EFFECT_GROUP = 1;
// The loops are made loud; under the effects they sit lower, so a hit on a loud bar is heard
// clearly instead of clipping the mix.
constexpr float MUSIC_BED = 0.6f;
int TrackChannel(MusicTrack t) {
    return static_cast<int>(t);
}
int Volume128(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The sound libraries under SDL print their own errors to stderr while SDL probes for a
// device (a machine without a sound card gets a screenful). The reason SDL reports is all the
// player needs, in our one warning line, so the probing runs with stderr sent to /dev/null.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved = -1;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    std::string failure;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no sound (") + SDL_GetError() + ")";
        } else if (Mix_OpenAudioDevice(Synth::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) !=
                   0) {
            // No format changes allowed: SDL converts for the device, our buffers stay as made.
            failure = std::string("no sound device (") + Mix_GetError() + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        Log::Warning("audio: " + failure + ", playing silently");
        return nullptr;
    }
    auto audio = std::make_unique<SdlAudio>(Private{});
    audio->opened = true;
    Mix_AllocateChannels(MUSIC_TRACK_COUNT + EFFECT_CHANNELS);
    Mix_ReserveChannels(MUSIC_TRACK_COUNT);
    Mix_GroupChannels(MUSIC_TRACK_COUNT, MUSIC_TRACK_COUNT + EFFECT_CHANNELS - 1, EFFECT_GROUP);

    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < MUSIC_TRACK_COUNT; ++i)
        audio->Load(audio->music[static_cast<size_t>(i)], Synth::Music(static_cast<MusicTrack>(i)),
                    true);
    for (SoundClip clip : AllClips())
        audio->Load(audio->clips[static_cast<size_t>(clip)], Synth::Clip(clip), false);
    auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    Log::Info("audio: " + std::to_string(SOUND_CLIP_COUNT) + " clips and " +
              std::to_string(MUSIC_TRACK_COUNT) + " loops synthesized in " +
              std::to_string(static_cast<int>(ms)) + " ms");
    return audio;
}

void SdlAudio::Load(Sound& sound, const AudioBuffer& buffer, bool loop) {
    // Up to the device rate by linear interpolation; a loop interpolates across its join.
    const std::vector<float>& in = buffer.Samples;
    int ratio = std::max(1, Synth::SAMPLE_RATE / std::max(1, buffer.SampleRate));
    size_t frames = in.size() * static_cast<size_t>(ratio);
    sound.pcm.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        size_t a = i / static_cast<size_t>(ratio);
        size_t b = a + 1 < in.size() ? a + 1 : (loop ? 0 : a);
        float t = static_cast<float>(i % static_cast<size_t>(ratio)) / static_cast<float>(ratio);
        float v = in[a] + (in[b] - in[a]) * t;
        auto s = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        sound.pcm[2 * i] = sound.pcm[2 * i + 1] = s;
    }
    sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.pcm.data()),
                                    static_cast<Uint32>(sound.pcm.size() * sizeof(int16_t)));
}

SdlAudio::~SdlAudio() {
    if (!opened) return;
    Mix_HaltChannel(-1);
    for (Sound& s : music) Mix_FreeChunk(s.chunk);
    for (Sound& s : clips) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::StartTrack(MusicTrack track) {
    Mix_Chunk* chunk = music[static_cast<size_t>(track)].chunk;
    if (chunk) Mix_PlayChannel(TrackChannel(track), chunk, -1);
}

void SdlAudio::PauseTrack(MusicTrack track) {
    Mix_Pause(TrackChannel(track));
}

void SdlAudio::ResumeTrack(MusicTrack track) {
    Mix_Resume(TrackChannel(track));
}

void SdlAudio::StopTrack(MusicTrack track) {
    Mix_HaltChannel(TrackChannel(track));
}

void SdlAudio::ApplyTrackVolume(MusicTrack track, float volume) {
    Mix_Volume(TrackChannel(track), Volume128(volume * MUSIC_BED));
}

void SdlAudio::StartClip(SoundClip clip, float volume) {
    Mix_Chunk* chunk = clips[static_cast<size_t>(clip)].chunk;
    if (!chunk) return;
    int channel = Mix_GroupAvailable(EFFECT_GROUP);
    if (channel < 0) channel = Mix_GroupOldest(EFFECT_GROUP);  // all busy: the oldest gives way
    if (channel < 0) return;
    Mix_Volume(channel, Volume128(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace klonky
