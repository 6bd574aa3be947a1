/*
 * Builds sound samples from simple waveforms and shapes them into finished clips and music loops.
 * A request enters through Synth, which sets RATE for the thread; MakeClip or MakeLoop then
 * creates a Mixer, describes notes as Voice values with helpers such as Tone and Slide, and adds
 * them into one buffer. Finish comes last: it filters, soft-clips and scales the sum. RATE has to
 * be set before a Mixer is made and stay put until Finish, because buffer length, note lengths,
 * pitch steps and filter are worked out from it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace klonky {
namespace {

// Samples per second for the synthesis now running. Being thread_local, it lets one thread build a
// loop at 22050 while another builds a clip at 44100.
thread_local float RATE = static_cast<float>(Synth::SAMPLE_RATE);
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

enum class Wave { Square, Pulse, Triangle, Sine, Noise };

// One note, described in seconds and Hz so that it doesn't depend on the sample rate. It sounds
// for length plus release: 0.1 and 0.05 take up 0.15 s.
struct Voice {
    Wave wave = Wave::Square;
    float freq = 440.0f;
    float endFreq = 0.0f;  // > 0: slides there over the note
    float start = 0.0f;    // seconds
    float length = 0.1f;
    // A weight against the other voices in the same Mixer rather than a final loudness, because
    // Finish rescales the sum.
    float volume = 0.3f;
    float attack = 0.005f;
    float release = 0.05f;
    float decay = 0.0f;    // > 0: exponential fall-off time constant (plucks, drums)
    float vibrato = 0.0f;  // depth in semitones, at 6 Hz
};

// Writes voices into a buffer; a loop wraps what runs past its end back to its start.
class Mixer {
  public:
    Mixer(float seconds, bool loop)
        : samples(static_cast<size_t>(seconds * RATE), 0.0f), looping(loop) {}

    // Adds the voice on top of what the buffer already holds, so overlapping voices sum and may
    // pass full scale until Finish. A slide works on the ratio of endFreq to freq, so freq must
    // then be above zero.
    void Add(const Voice& v) {
        const size_t n = samples.size();
        auto first = static_cast<long>(v.start * RATE);
        auto count = static_cast<long>((v.length + v.release) * RATE);
        auto held = static_cast<long>(v.length * RATE);
        // Everything that changes smoothly steps by a constant factor or increment per
        // sample: start-up synthesis has to stay quick.
        float freq = v.freq;
        // The ratio is spread evenly over the held samples, so pitch moves by equal musical steps
        // in equal times. ButtonClick goes from 880 to 1320 Hz in 0.04 s, about 1764 samples, each
        // multiplying the frequency by 1.5 to the power 1/1764.
        float slide = v.endFreq > 0.0f
                          ? std::pow(v.endFreq / v.freq, 1.0f / std::max(1.0f, v.length * RATE))
                          : 1.0f;
        // After decay seconds the level is down to 1/e, about 37%. The fall begins at the first
        // sample and goes on through the release.
        float decayStep = v.decay > 0.0f ? std::exp(-1.0f / (v.decay * RATE)) : 1.0f;
        float decay = 1.0f;
        // The floor of one sample keeps a zero attack or release from dividing by zero.
        float attackStep = 1.0f / std::max(1.0f, v.attack * RATE);
        float releaseStep = 1.0f / std::max(1.0f, v.release * RATE);
        // Turns semitones into a fraction of the frequency, taking 2^(x/12) as 1 + x * ln2 / 12
        // for small x. A depth of 1.5 gives 0.087, so the pitch swings about 8.7% either way.
        float vibratoDepth = v.vibrato * std::numbers::ln2_v<float> / 12.0f;
        float lfo = 0.0f;
        float phase = 0.0f;
        for (long i = 0; i < count; ++i) {
            long at = first + i;
            if (at < 0) continue;
            if (static_cast<size_t>(at) >= n) {
                // A one-shot drops what falls past its end; a loop folds it to the front. In
                // BATTLE the last bass note starts at 6.3 s and rings until 6.41, so its final
                // 0.01 s lands at the start of the 6.4 s loop.
                if (!looping) break;
                at %= static_cast<long>(n);
            }
            float f = freq;
            // The slide stops once the held part is over, so the release rings out at the pitch
            // reached.
            if (i < held) freq *= slide;
            if (vibratoDepth > 0.0f) {
                lfo += 6.0f / RATE;
                lfo -= std::floor(lfo);
                f *= 1.0f + vibratoDepth * FastSine(lfo);
            }
            // Adding up phase, instead of computing it from time and frequency, keeps the wave
            // unbroken while slide and vibrato change f. Wrapping it gives the wave formulas their
            // 0..1 range and keeps float precision on long notes.
            phase += f / RATE;
            phase -= std::floor(phase);
            float s = 0.0f;
            switch (v.wave) {
                case Wave::Square:
                    s = phase < 0.5f ? 1.0f : -1.0f;
                    break;
                case Wave::Pulse:
                    s = phase < 0.25f ? 1.0f : -1.0f;
                    break;
                case Wave::Triangle:
                    // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
                    s = 4.0f * std::abs(phase - 0.5f) - 1.0f;
                    break;
                case Wave::Sine:
                    s = FastSine(phase);
                    break;
                case Wave::Noise:
                    // Draws a fresh value for each sample, so freq has no effect on noise; its
                    // callers pass 1.
                    s = Noise();
                    break;
            }
            float env = std::min(1.0f, static_cast<float>(i) * attackStep) * decay;
            decay *= decayStep;
            // Fades in a straight line to zero across the release, on top of the decay, so the
            // note doesn't end in a click.
            if (i > held) env *= std::max(0.0f, 1.0f - static_cast<float>(i - held) * releaseStep);
            samples[static_cast<size_t>(at)] += s * env * v.volume;
        }
    }

    // Low-pass, soft clip, then scale so the loudest sample sits at PEAK.
    AudioBuffer Finish(float cutoffHz) {
        // Keeps the cutoff below half the sample rate: at 22050 the limit is 9922.5 Hz.
        cutoffHz = std::min(cutoffHz, RATE * 0.45f);
        // Share of the gap to the input that the one-pole filter closes per sample. At 44100 a
        // cutoff of 3500 Hz gives about 0.39; a higher cutoff moves it towards 1 and dulls the
        // sound less.
        float a = 1.0f - std::exp(-TAU * cutoffHz / RATE);
        float y = 0.0f;
        // A loop is filtered twice round so the filter's state at the join matches.
        int passes = looping ? 2 : 1;
        std::vector<float> out(samples.size());
        // y carries over from the first pass into the second, whose output replaces that of the
        // first.
        for (int pass = 0; pass < passes; ++pass)
            for (size_t i = 0; i < samples.size(); ++i) {
                y += a * (samples[i] - y);
                out[i] = y;
            }
        float peak = 0.0f;
        for (float& s : out) {
            // Soft clipping: gentle above two thirds, never past full scale.
            float x = std::clamp(s, -1.0f, 1.0f);
            // The curve lifts 0.5 to 0.6875 and leaves 1 at 1, where it is flat, so there is no
            // sharp corner at the limit.
            s = 1.5f * x - 0.5f * x * x * x;
            peak = std::max(peak, std::abs(s));
        }
        // One gain for the whole buffer keeps the balance between voices. It also means that
        // turning up the only voice of a clip changes its clipping but not its peak. A silent or
        // empty buffer is left alone, as there is no peak to divide by.
        if (peak > 0.0f)
            for (float& s : out) s *= Synth::PEAK / peak;
        AudioBuffer buffer;
        buffer.SampleRate = static_cast<int>(RATE);
        buffer.Samples = std::move(out);
        return buffer;
    }

  private:
    // sin(2 pi x) for x in [0, 1), a parabola pair: close enough for tones and vibrato.
    static float FastSine(float x) {
        // Each half wave is 4u(1 - u), which is 0 at both ends and 1 in the middle. At x = 1/12,
        // where the true sine is 0.5, it gives about 0.556.
        float u = x < 0.5f ? x * 2.0f : x * 2.0f - 1.0f;  // 0..1 within each half
        float half = 4.0f * u * (1.0f - u);
        return x < 0.5f ? half : -half;
    }
    float Noise() {
        // The generator relies on unsigned arithmetic wrapping at 32 bits. Dropping the low 8
        // bits, the least random ones, leaves 24, which a float holds exactly: 0 maps to -1 and
        // 16777215 to 1.
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / 8388607.5f - 1.0f;
    }
    std::vector<float> samples;
    bool looping;
    // The fixed seed in each new Mixer makes noise repeat exactly from run to run. Voices in one
    // Mixer share the sequence, so changing the length of a noise voice alters the noise of those
    // added after it.
    uint32_t noise = 0x1234567u;
};

// Equal temperament: 12 semitones double the frequency. Note(3) is 440 * 2^(3/12), about 523.3 Hz,
// and Note(-12) is 220 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f);
}

// Sets a 0.03 s release and leaves the default attack; callers that want another envelope or
// vibrato change the fields before Add.
Voice Tone(Wave w, float freq, float start, float length, float volume, float decay = 0.0f) {
    Voice v;
    v.wave = w;
    v.freq = freq;
    v.start = start;
    v.length = length;
    v.volume = volume;
    v.decay = decay;
    v.release = 0.03f;
    return v;
}
Voice Slide(Wave w, float from, float to, float start, float length, float volume) {
    Voice v = Tone(w, from, start, length, volume);
    v.endFreq = to;
    return v;
}

void Kick(Mixer& m, float at, float volume = 0.7f) {
    Voice v = Slide(Wave::Sine, 150.0f, 45.0f, at, 0.12f, volume);
    v.decay = 0.09f;
    m.Add(v);
}
// Noise makes the rattle and a short triangle the body. Both scale with volume, so their mix stays
// the same at any level.
void Snare(Mixer& m, float at, float volume = 0.22f) {
    m.Add(Tone(Wave::Noise, 1.0f, at, 0.08f, volume, 0.045f));
    m.Add(Tone(Wave::Triangle, 190.0f, at, 0.05f, volume * 0.8f, 0.04f));
}
void Hat(Mixer& m, float at, float volume = 0.06f) {
    m.Add(Tone(Wave::Noise, 1.0f, at, 0.02f, volume, 0.012f));
}

// Builds a clip in a Mixer of its own, whose length has to cover the latest start + length +
// release or the tail is cut. In Negative the second note ends at 0.09 + 0.09 + 0.03 = 0.21 s,
// inside 0.22.
AudioBuffer MakeClip(SoundClip clip) {
    switch (clip) {
        case SoundClip::ButtonClick: {
            Mixer m(0.09f, false);
            m.Add(Slide(Wave::Pulse, 880.0f, 1320.0f, 0.0f, 0.04f, 0.3f));
            return m.Finish(7000.0f);
        }
        case SoundClip::Negative: {
            Mixer m(0.22f, false);
            m.Add(Tone(Wave::Square, Note(-2), 0.0f, 0.07f, 0.25f));
            m.Add(Tone(Wave::Square, Note(-7), 0.09f, 0.09f, 0.25f));
            return m.Finish(4000.0f);
        }
        case SoundClip::Hit:
        case SoundClip::HitHeavy:
        case SoundClip::HitSlap: {
            // One weight stretches the times and lowers the pitch together. Heavy, at 1.6, lasts
            // 0.28 s with a thump starting at 137.5 Hz; slap, at 0.6, lasts 0.18 s and starts at
            // about 367 Hz.
            float weight = clip == SoundClip::HitHeavy  ? 1.6f
                           : clip == SoundClip::HitSlap ? 0.6f
                                                        : 1.0f;
            Mixer m(0.12f + 0.1f * weight, false);
            m.Add(Tone(Wave::Noise, 1.0f, 0.0f, 0.05f * weight, 0.5f, 0.03f * weight));
            Voice thump = Slide(Wave::Sine, 220.0f / weight, 55.0f, 0.0f, 0.1f * weight, 0.8f);
            thump.decay = 0.06f * weight;
            m.Add(thump);
            return m.Finish(clip == SoundClip::HitSlap ? 9000.0f : 3500.0f);
        }
        case SoundClip::CriticalHit: {
            Mixer m(0.45f, false);
            m.Add(Tone(Wave::Noise, 1.0f, 0.0f, 0.07f, 0.55f, 0.04f));
            Voice thump = Slide(Wave::Sine, 180.0f, 45.0f, 0.0f, 0.16f, 0.9f);
            thump.decay = 0.1f;
            m.Add(thump);
            for (int i = 0; i < 4; ++i)
                m.Add(Tone(Wave::Pulse, Note(15 + 4 * i), 0.06f + 0.05f * static_cast<float>(i),
                           0.06f, 0.16f));
            return m.Finish(6000.0f);
        }
        case SoundClip::Miss:
        case SoundClip::Whoosh: {
            Mixer m(0.32f, false);
            Voice air = Tone(Wave::Noise, 1.0f, 0.0f, 0.22f, 0.35f);
            // Attack and release are stretched to 0.08 s so the noise swells and dies away instead
            // of striking like a hit.
            air.attack = 0.08f;
            air.release = 0.08f;
            m.Add(air);
            if (clip == SoundClip::Miss)
                m.Add(Slide(Wave::Triangle, 600.0f, 300.0f, 0.05f, 0.18f, 0.2f));
            return m.Finish(1800.0f);
        }
        case SoundClip::Heal: {
            Mixer m(0.6f, false);
            const int notes[] = {3, 7, 10, 15};
            // Notes begin 0.07 s apart but are held for 0.16, so they overlap and blend into a
            // chord.
            for (int i = 0; i < 4; ++i)
                m.Add(Tone(Wave::Triangle, Note(notes[i]), 0.07f * static_cast<float>(i), 0.16f,
                           0.35f, 0.18f));
            m.Add(Tone(Wave::Pulse, Note(27), 0.28f, 0.2f, 0.06f, 0.1f));
            return m.Finish(6000.0f);
        }
        case SoundClip::Status: {
            Mixer m(0.4f, false);
            Voice v = Tone(Wave::Triangle, Note(0), 0.0f, 0.3f, 0.4f);
            v.vibrato = 1.5f;
            m.Add(v);
            return m.Finish(5000.0f);
        }
        case SoundClip::BuffUp:
        case SoundClip::BuffDown: {
            bool up = clip == SoundClip::BuffUp;
            Mixer m(0.35f, false);
            m.Add(
                Slide(Wave::Pulse, up ? 400.0f : 800.0f, up ? 900.0f : 350.0f, 0.0f, 0.25f, 0.22f));
            // The triangle runs an octave below the pulse at both ends, so the two stay in step
            // all through the slide.
            m.Add(Slide(Wave::Triangle, up ? 200.0f : 400.0f, up ? 450.0f : 175.0f, 0.0f, 0.25f,
                        0.3f));
            return m.Finish(5000.0f);
        }
        case SoundClip::Stun: {
            Mixer m(0.6f, false);
            for (int i = 0; i < 6; ++i)
                m.Add(Tone(Wave::Triangle, i % 2 == 0 ? 1250.0f : 950.0f,
                           0.09f * static_cast<float>(i), 0.07f, 0.22f));
            return m.Finish(6000.0f);
        }
        case SoundClip::Faint: {
            Mixer m(0.8f, false);
            Voice v = Slide(Wave::Triangle, 660.0f, 140.0f, 0.0f, 0.65f, 0.45f);
            v.vibrato = 0.6f;
            m.Add(v);
            m.Add(Slide(Wave::Square, 330.0f, 70.0f, 0.0f, 0.65f, 0.08f));
            return m.Finish(3000.0f);
        }
        case SoundClip::Coin: {
            Mixer m(0.4f, false);
            m.Add(Tone(Wave::Square, Note(14), 0.0f, 0.06f, 0.22f));
            m.Add(Tone(Wave::Square, Note(19), 0.06f, 0.22f, 0.22f, 0.12f));
            return m.Finish(6500.0f);
        }
        case SoundClip::LevelUp: {
            Mixer m(1.1f, false);
            const int notes[] = {3, 7, 10, 15};
            for (int i = 0; i < 4; ++i)
                m.Add(
                    Tone(Wave::Square, Note(notes[i]), 0.1f * static_cast<float>(i), 0.09f, 0.18f));
            // The chord waits until 0.42 s, when the fourth note (0.3 + 0.09 + 0.03) has just died
            // away.
            for (int n : {15, 19, 22})
                m.Add(Tone(Wave::Pulse, Note(n), 0.42f, 0.45f, 0.12f, 0.35f));
            m.Add(Tone(Wave::Triangle, Note(-9), 0.42f, 0.45f, 0.4f, 0.35f));
            return m.Finish(6000.0f);
        }
        case SoundClip::EggCrack: {
            Mixer m(0.35f, false);
            for (int i = 0; i < 3; ++i) {
                float at = 0.09f * static_cast<float>(i);
                m.Add(Tone(Wave::Noise, 1.0f, at, 0.02f, 0.5f, 0.01f));
                m.Add(Tone(Wave::Triangle, 1800.0f - 300.0f * static_cast<float>(i), at, 0.02f,
                           0.2f, 0.015f));
            }
            return m.Finish(8000.0f);
        }
        case SoundClip::BuildingSmash: {
            Mixer m(1.2f, false);
            Voice rumble = Tone(Wave::Noise, 1.0f, 0.0f, 0.9f, 0.6f, 0.45f);
            m.Add(rumble);
            for (int i = 0; i < 4; ++i)
                Kick(m, 0.16f * static_cast<float>(i), 0.8f - 0.15f * static_cast<float>(i));
            return m.Finish(900.0f);
        }
        case SoundClip::RampageCharge: {
            Mixer m(0.9f, false);
            // Three octaves in 0.75 s, so each octave takes 0.25 s; the triangle follows an octave
            // lower, without vibrato.
            Voice v = Slide(Wave::Square, 110.0f, 880.0f, 0.0f, 0.75f, 0.2f);
            v.vibrato = 0.8f;
            m.Add(v);
            m.Add(Slide(Wave::Triangle, 55.0f, 440.0f, 0.0f, 0.75f, 0.35f));
            return m.Finish(4000.0f);
        }
        case SoundClip::Firework: {
            Mixer m(1.0f, false);
            m.Add(Slide(Wave::Sine, 600.0f, 2400.0f, 0.0f, 0.4f, 0.2f));
            // The burst begins at 0.42 s, once the whistle has finished its climb at 0.4.
            m.Add(Tone(Wave::Noise, 1.0f, 0.42f, 0.4f, 0.6f, 0.18f));
            Kick(m, 0.42f, 0.6f);
            return m.Finish(3000.0f);
        }
        case SoundClip::Squash: {
            Mixer m(0.3f, false);
            Voice v = Slide(Wave::Sine, 260.0f, 70.0f, 0.0f, 0.2f, 0.8f);
            v.vibrato = 2.0f;
            m.Add(v);
            m.Add(Tone(Wave::Noise, 1.0f, 0.0f, 0.06f, 0.2f, 0.04f));
            return m.Finish(2000.0f);
        }
        case SoundClip::Victory: {
            // A rising major arpeggio landing on a held chord over a bass note, with a cymbal.
            Mixer m(1.3f, false);
            const int notes[] = {3, 7, 10};
            for (int i = 0; i < 3; ++i)
                m.Add(
                    Tone(Wave::Pulse, Note(notes[i]), 0.11f * static_cast<float>(i), 0.09f, 0.2f));
            for (int n : {15, 19, 22}) {
                Voice held = Tone(Wave::Square, Note(n), 0.36f, 0.55f, 0.1f, 0.5f);
                held.vibrato = 0.25f;
                held.release = 0.2f;
                m.Add(held);
            }
            m.Add(Tone(Wave::Triangle, Note(-9), 0.36f, 0.6f, 0.45f, 0.45f));
            Kick(m, 0.36f, 0.5f);
            m.Add(Tone(Wave::Noise, 1.0f, 0.36f, 0.3f, 0.12f, 0.2f));
            return m.Finish(6000.0f);
        }
        case SoundClip::Defeat: {
            // Three falling notes, the last sagging down with a wobble: a soft "wah wah wah".
            Mixer m(1.3f, false);
            const int notes[] = {-5, -6, -7};
            for (int i = 0; i < 3; ++i) {
                Voice v = Tone(Wave::Triangle, Note(notes[i]), 0.25f * static_cast<float>(i), 0.18f,
                               0.45f);
                v.attack = 0.02f;
                v.release = 0.06f;
                m.Add(v);
                m.Add(Tone(Wave::Pulse, Note(notes[i] - 12), 0.25f * static_cast<float>(i), 0.18f,
                           0.08f));
            }
            // Starting at 3 * 0.25 = 0.75 s keeps the spacing of the loop above. The release ends
            // at 1.27 s, close to the end of the 1.3 s buffer.
            Voice sag = Slide(Wave::Triangle, Note(-8), Note(-11), 0.75f, 0.42f, 0.45f);
            sag.attack = 0.02f;
            sag.vibrato = 0.7f;
            sag.release = 0.1f;
            m.Add(sag);
            return m.Finish(2500.0f);
        }
        case SoundClip::Candy: {
            // A sweet, quick arpeggio up with a sparkle on top: brighter than the coin.
            Mixer m(0.45f, false);
            const int notes[] = {12, 16, 19, 24};
            for (int i = 0; i < 4; ++i)
                m.Add(Tone(Wave::Triangle, Note(notes[i]), 0.05f * static_cast<float>(i), 0.05f,
                           0.3f, 0.08f));
            m.Add(Tone(Wave::Pulse, Note(31), 0.2f, 0.2f, 0.1f, 0.15f));
            return m.Finish(7000.0f);
        }
        case SoundClip::Error: {
            Mixer m(0.35f, false);
            m.Add(Tone(Wave::Square, 196.0f, 0.0f, 0.1f, 0.25f));
            m.Add(Tone(Wave::Square, 185.0f, 0.14f, 0.14f, 0.25f));
            return m.Finish(2500.0f);
        }
    }
    // Reached only by a value outside the enum, which gets a buffer with no samples. Having no
    // default case lets compilers warn when a new clip is not handled.
    return {};
}

// Four bars of music over a chord progression: bass, chords, a lead line and drums.
struct Song {
    float bpm;
    int roots[4];  // semitones from A4 (bar roots)
    bool minor[4];
    // The value 98 is a code too: it extends the note before it by an eighth. The 32 entries are
    // four bars of eight.
    int lead[32];  // eighth notes, semitones from A4; 99 rests
    bool driving;  // sixteenth bass and a kick on every beat
    bool ticking;  // a clock tick over everything
};

// The length has to be 16 beats at s.bpm, as LoopSeconds gives: a longer buffer would leave a gap
// before the repeat, a shorter one would fold the last notes over the first. At 120 bpm a beat is
// 0.5 s, a bar 2 s and the loop 8 s.
AudioBuffer MakeLoop(const Song& s, float seconds) {
    Mixer m(seconds, true);
    float beat = 60.0f / s.bpm;
    for (int bar = 0; bar < 4; ++bar) {
        float barStart = 4.0f * beat * static_cast<float>(bar);
        int root = s.roots[bar];
        int third = s.minor[bar] ? 3 : 4;
        // Bass: triangle on the root, an octave jump on the off-beats.
        int steps = s.driving ? 16 : 8;
        float step = 4.0f * beat / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            // Two octaves below the root, or one when i % 4 is 2. With 16 steps that falls halfway
            // through each beat, with 8 steps on beats two and four. A root of 3 gives -21 and -9.
            int note = root - 24 + ((i % 4 == 2) ? 12 : 0);
            m.Add(Tone(Wave::Triangle, Note(note), barStart + step * static_cast<float>(i),
                       step * 0.8f, 0.42f));
        }
        // Chords: soft pulses on the beats.
        for (int b = 0; b < 4; ++b)
            for (int n : {root, root + third, root + 7}) {
                Voice v = Tone(Wave::Pulse, Note(n - 12), barStart + beat * static_cast<float>(b),
                               beat * 0.45f, 0.045f, 0.2f);
                m.Add(v);
            }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            float at = barStart + beat * static_cast<float>(b);
            // Without driving, kicks fall on beats one and three, leaving two and four to the
            // snare; the hat sits halfway between beats.
            if (s.driving || b % 2 == 0) Kick(m, at);
            if (b % 2 == 1) Snare(m, at);
            Hat(m, at + beat * 0.5f);
            if (s.ticking) m.Add(Tone(Wave::Sine, 2200.0f, at, 0.015f, 0.08f, 0.01f));
        }
    }
    // The lead, a square with a little vibrato.
    float eighth = beat * 0.5f;
    for (int i = 0; i < 32; ++i) {
        if (s.lead[i] == 99) continue;
        int len = 1;
        while (i + len < 32 && s.lead[i + len] == 98) ++len;  // 98 holds the note on
        // A hold was already counted by the note it follows, so it starts nothing itself. In MENU
        // the 19 and 98 at entries 2 and 3 make one note of len 2, starting at 0.5 s and held for
        // 2 * 0.25 * 0.85 = 0.425 s. A 98 after a rest stays silent.
        if (s.lead[i] == 98) continue;
        Voice v = Tone(Wave::Square, Note(s.lead[i]), eighth * static_cast<float>(i),
                       eighth * static_cast<float>(len) * 0.85f, 0.11f);
        // Only notes longer than an eighth get vibrato.
        v.vibrato = len > 1 ? 0.15f : 0.0f;
        v.release = 0.05f;
        m.Add(v);
    }
    return m.Finish(5200.0f);
}

constexpr Song MENU = {120.0f,
                       {3, -2, 0, -4},  // C, G, A minor, F
                       {false, false, true, false},
                       {15, 99, 19, 98, 22, 99, 19, 99, 14, 98, 17, 99, 22, 98, 99, 99,
                        15, 99, 12, 98, 19, 99, 15, 99, 17, 98, 15, 99, 14, 98, 98, 99},
                       false,
                       false};
constexpr Song BATTLE = {150.0f,
                         {0, -4, -2, -5},  // A minor, F, G, E
                         {true, false, false, false},
                         {12, 12, 15, 12, 19, 98, 17, 15, 8,  8,  12, 8,  15, 98, 12, 10,
                          10, 10, 14, 10, 17, 98, 15, 14, 11, 99, 14, 98, 16, 98, 20, 99},
                         true,
                         false};
// The lead sounds every two beats for three bars, then on each beat of the last bar, which builds
// tension towards the repeat.
constexpr Song REVIVE = {120.0f,
                         {-7, -7, -6, -5},  // D minor creeping up by semitones
                         {true, true, true, false},
                         {5, 99, 99, 99, 6, 99, 99, 99, 5, 99, 99, 99, 8,  99, 99, 99,
                          6, 99, 99, 99, 7, 99, 99, 99, 8, 99, 9,  99, 10, 99, 11, 99},
                         false,
                         true};

// The fallback after the switch gives a value outside the enum a real song, so LoopSeconds still
// has a nonzero bpm to divide by.
const Song& SongFor(MusicTrack track) {
    switch (track) {
        case MusicTrack::Menu:
            return MENU;
        case MusicTrack::Battle:
            return BATTLE;
        case MusicTrack::Revive:
            return REVIVE;
    }
    return MENU;
}

}  // namespace

// Four bars of four beats: 16 * 60 / 120 is 8 s for MENU, and 16 * 60 / 150 is 6.4 s for BATTLE.
float Synth::LoopSeconds(MusicTrack track) {
    return 16.0f * 60.0f / SongFor(track).bpm;
}

AudioBuffer Synth::Clip(SoundClip clip) {
    // Set on each call, so the clip's rate doesn't depend on what this thread built before.
    RATE = static_cast<float>(SAMPLE_RATE);
    return MakeClip(clip);
}

AudioBuffer Synth::Music(MusicTrack track) {
    // Music is filtered below 5 kHz anyway, so half the rate loses nothing and halves the
    // start-up cost; the device doubles it back.
    RATE = static_cast<float>(MUSIC_SAMPLE_RATE);
    // Notes and length come from the same Song, so the loop ends exactly on its last beat. MENU
    // fills 8 * 22050 = 176400 samples.
    AudioBuffer loop = MakeLoop(SongFor(track), LoopSeconds(track));
    RATE = static_cast<float>(SAMPLE_RATE);
    return loop;
}

}  // namespace klonky
