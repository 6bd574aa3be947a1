// Sound state through the null device, and the synthesized sounds themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/NullAudio.h"
#include "engine/audio/Synth.h"

namespace klonky {
namespace {

// At the default step, 60 calls make one second, give or take float rounding.
void Frames(AudioDevice& audio, int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) audio.Update(dt);
}

TEST(AudioFades, CrossFadeLeavesTheOldTrackPausedAndTheNewOneFull) {
    NullAudio audio;
    // Constructing a device is enough to make it the current one.
    EXPECT_EQ(AudioDevice::Instance(), &audio);
    audio.FadeInMusic(MusicTrack::Menu, 1.0f);
    EXPECT_EQ(audio.MusicVolume(MusicTrack::Menu), 0.0f);
    // 30 frames are 0.5 s, half of the one-second fade, so the volume is near 0.5. The tolerance
    // covers the rounding of the summed steps.
    Frames(audio, 30);
    EXPECT_NEAR(audio.MusicVolume(MusicTrack::Menu), 0.5f, 0.01f);
    // This makes 61 frames in all, one more than the fade needs, so rounding cannot leave it a
    // step short of full volume.
    Frames(audio, 31);
    EXPECT_EQ(audio.MusicVolume(MusicTrack::Menu), 1.0f);
    EXPECT_FALSE(audio.MusicFading(MusicTrack::Menu));

    // Both fades run at once, moved on by the same Update calls.
    audio.FadeOutMusic(MusicTrack::Menu, 1.0f);
    audio.FadeInMusic(MusicTrack::Battle, 1.0f);
    Frames(audio, 61);
    // Not playing can mean paused or stopped. The start counts below tell the two apart: resuming
    // a paused track leaves the count alone, and resuming a stopped one raises it.
    EXPECT_FALSE(audio.MusicPlaying(MusicTrack::Menu));
    EXPECT_EQ(audio.MusicVolume(MusicTrack::Menu), 0.0f);
    EXPECT_TRUE(audio.MusicPlaying(MusicTrack::Battle));
    EXPECT_EQ(audio.MusicVolume(MusicTrack::Battle), 1.0f);
    EXPECT_EQ(audio.Starts(MusicTrack::Menu), 1);

    // Resuming a paused track goes on from where it was: no new start.
    audio.ResumeMusic(MusicTrack::Menu);
    EXPECT_EQ(audio.Starts(MusicTrack::Menu), 1);
    audio.StopMusic(MusicTrack::Menu);
    audio.ResumeMusic(MusicTrack::Menu);
    EXPECT_EQ(audio.Starts(MusicTrack::Menu), 2) << "after a stop, resuming starts over";
}

TEST(AudioFades, MasterVolumeScalesEverythingAndValuesAreClamped) {
    NullAudio audio;
    audio.PlayMusic(MusicTrack::Revive, 0.8f);
    audio.SetMasterVolume(0.5f);
    // 0.8 of its own volume times 0.5 master gives 0.4.
    EXPECT_FLOAT_EQ(audio.OutputVolume(MusicTrack::Revive), 0.4f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(MusicTrack::Revive), 0.8f)
        << "the source keeps its own volume";
    // Sent while the master is 0.5, so it is recorded at 0.6 * 0.5 = 0.3. The later master changes
    // do not touch that record.
    audio.PlayClip(SoundClip::Coin, 0.6f);
    // Above the range, so it is held at 1; the -1 below is held at 0 in the same way.
    audio.SetMasterVolume(7.0f);
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
    audio.SetMusicVolume(MusicTrack::Revive, -1.0f);
    EXPECT_EQ(audio.MusicVolume(MusicTrack::Revive), 0.0f);
    audio.SetMasterVolume(0.0f);
    audio.PlayClip(SoundClip::Hit);  // silent: not even sent
    ASSERT_EQ(audio.PlayedClips().size(), 1u);
    EXPECT_EQ(audio.PlayedClips()[0].clip, SoundClip::Coin);
    EXPECT_FLOAT_EQ(audio.PlayedClips()[0].volume, 0.3f);
    // A fade-out of a silent track, or with no time, ends at once.
    audio.FadeOutMusic(MusicTrack::Revive, 0.0f);
    // No Update has run since the fade was asked for, so the track ended within the call itself.
    EXPECT_FALSE(audio.MusicPlaying(MusicTrack::Revive));
}

TEST(AudioNames, EveryClipHasAUniqueName) {
    // Going to the name and back also proves the names differ: if two clips shared one, the lookup
    // could return only one of them and the other would fail.
    for (SoundClip c : AllClips()) {
        auto back = ClipFromName(ClipName(c));
        ASSERT_TRUE(back.has_value()) << ClipName(c);
        EXPECT_EQ(*back, c);
    }
    EXPECT_FALSE(ClipFromName("no-such-sound").has_value());
}

// The peak is the largest distance from zero and shows clipping; the rms is the average strength
// and shows whether a sound can be heard. Samples 0.6 and -0.8 give a peak of 0.8 and an rms of
// about 0.71.
struct Stats {
    float peak = 0, rms = 0;
};
Stats Measure(const std::vector<float>& s) {
    Stats st;
    // Summed in double, since adding many small squares in float would lose precision.
    double sum = 0;
    for (float v : s) {
        st.peak = std::max(st.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
    }
    // An empty buffer gives 0 instead of dividing zero by zero.
    st.rms = s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return st;
}

TEST(Synthesis, ClipsAreAudibleShortBelowFullScaleAndRepeatable) {
    for (SoundClip c : AllClips()) {
        AudioBuffer a = Synth::Clip(c);
        Stats st = Measure(a.Samples);
        EXPECT_EQ(a.SampleRate, Synth::SAMPLE_RATE);
        EXPECT_GT(st.rms, 0.03f) << ClipName(c) << " is audible";
        EXPECT_LE(st.peak, Synth::PEAK + 1e-4f) << ClipName(c);
        EXPECT_GT(a.Seconds(), 0.05f) << ClipName(c);
        EXPECT_LT(a.Seconds(), 1.5f) << ClipName(c) << " stays a one-shot";
        // Synthesizes the clip a second time and compares every sample exactly, so any random part
        // must start from the same state on each call.
        EXPECT_EQ(Synth::Clip(c).Samples, a.Samples)
            << ClipName(c) << " comes out the same every time";
        // Starts and ends without a click.
        EXPECT_LT(std::abs(a.Samples.front()), 0.05f) << ClipName(c);
        // A jump from silence to a large first sample, or back from a large last one, would be
        // heard as a click.
        EXPECT_LT(std::abs(a.Samples.back()), 0.05f) << ClipName(c);
    }
    // The checks above would also pass if every clip were the same sound.
    EXPECT_NE(Synth::Clip(SoundClip::Hit).Samples, Synth::Clip(SoundClip::Coin).Samples);
}

TEST(Synthesis, MusicLoopsHaveTheirLengthAndJoinSmoothly) {
    for (MusicTrack t : {MusicTrack::Menu, MusicTrack::Battle, MusicTrack::Revive}) {
        AudioBuffer a = Synth::Music(t);
        float seconds = Synth::LoopSeconds(t);
        EXPECT_GT(seconds, 4.0f);
        EXPECT_LT(seconds, 12.0f);
        // Length times rate need not be a whole number of samples, hence the tolerance of one.
        EXPECT_NEAR(static_cast<float>(a.Samples.size()),
                    seconds * static_cast<float>(a.SampleRate), 1.0f);
        Stats st = Measure(a.Samples);
        EXPECT_GT(st.rms, 0.08f) << TrackName(t);
        EXPECT_LE(st.peak, Synth::PEAK + 1e-4f) << TrackName(t);
        // Across the join the wave moves no more than it does between any two neighbours.
        float maxStep = 0;
        // Starts at 1 so that each sample has one before it to compare with.
        for (size_t i = 1; i < a.Samples.size(); ++i)
            maxStep = std::max(maxStep, std::abs(a.Samples[i] - a.Samples[i - 1]));
        // When the loop repeats, the first sample follows the last, so that step has to fit among
        // the others.
        EXPECT_LE(std::abs(a.Samples.front() - a.Samples.back()), maxStep) << TrackName(t);
    }
}

}  // namespace
}  // namespace klonky
