#pragma once
// Makes every sound of the game in code, at start-up: square and triangle voices with
// envelopes, noise drums, a gentle low-pass and soft clipping so nothing is harsh. The same
// input always gives the same samples. Music comes back as one loop that joins seamlessly.
#include <vector>

#include "engine/audio/Sounds.h"

namespace klonky {

struct AudioBuffer {
    int SampleRate = 44100;      // a whole fraction of 44100
    std::vector<float> Samples;  // mono, -1..1
    float Seconds() const {
        return static_cast<float>(Samples.size()) / static_cast<float>(SampleRate);
    }
};

class Synth {
  public:
    static constexpr int SAMPLE_RATE = 44100;        // clips
    static constexpr int MUSIC_SAMPLE_RATE = 22050;  // loops
    // Loudest sample of any clip or loop: headroom below full scale.
    static constexpr float PEAK = 0.8f;

    static AudioBuffer Clip(SoundClip clip);
    static AudioBuffer Music(MusicTrack track);
    static float LoopSeconds(MusicTrack track);
};

}  // namespace klonky
