/*
 * Runs the music and effect managers against a NullAudio, which records clips, volumes and track
 * starts for the tests to read. A music switch takes effect over time, so those tests step the
 * game and look at the volumes part way and after the fade. Effects are checked straight after the
 * call, with no frame stepped. Each test gets a fresh game and creates the one manager it needs in
 * that scene.
 */
#include <gmock/gmock.h>

#include "engine/audio/NullAudio.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BGMManager.h"

namespace klonky {
namespace {

using BGM = BGMManager::BGM;

class SoundManagersTest : public ::testing::Test {
  protected:
    Scene& scene() { return game.GetScene(); }
    BGMManager& Music() { return scene().CreateObject("BGM").AddComponent<BGMManager>(); }
    // Steps of 1/60 s: 65 frames are about 1.08 s, just over the one-second fade, so a finished
    // fade does not hang on rounding.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60.0f);
    }
    Game game;
    NullAudio audio;
};

TEST_F(SoundManagersTest, SwitchingCrossFadesOverOneSecond) {
    BGMManager& bgm = Music();
    EXPECT_EQ(BGMManager::Instance(), &bgm);
    bgm.SwitchBGM(BGM::MENU);
    Frames(65);
    EXPECT_TRUE(audio.MusicPlaying(MusicTrack::Menu));
    EXPECT_FLOAT_EQ(audio.MusicVolume(MusicTrack::Menu), 1.0f);
    bgm.SwitchBGM(BGM::MENU);
    EXPECT_EQ(audio.Starts(MusicTrack::Menu), 1) << "the same track is not restarted";

    bgm.SwitchBGM(BGM::BATTLE);
    // Half the fade, so both tracks stand near 0.5. The tolerance of 0.05 is worth three frames.
    Frames(30);
    EXPECT_NEAR(audio.MusicVolume(MusicTrack::Menu), 0.5f, 0.05f);
    EXPECT_NEAR(audio.MusicVolume(MusicTrack::Battle), 0.5f, 0.05f);
    Frames(35);
    EXPECT_FALSE(audio.MusicPlaying(MusicTrack::Menu));
    EXPECT_FLOAT_EQ(audio.MusicVolume(MusicTrack::Menu), 0.0f);
    EXPECT_TRUE(audio.MusicPlaying(MusicTrack::Battle));
    EXPECT_FLOAT_EQ(audio.MusicVolume(MusicTrack::Battle), 1.0f);
    EXPECT_EQ(bgm.CurrentBGM(), BGM::BATTLE);

    bgm.SwitchBGM(BGM::NONE);
    Frames(65);
    EXPECT_FALSE(audio.MusicPlaying(MusicTrack::Battle));
    EXPECT_FALSE(audio.MusicPlaying(MusicTrack::Menu));
    EXPECT_FALSE(audio.MusicPlaying(MusicTrack::Revive));
}

TEST_F(SoundManagersTest, SwitchingBackMidFadeLeavesTheTrackPlaying) {
    BGMManager& bgm = Music();
    bgm.SwitchBGM(BGM::BATTLE);
    Frames(65);
    bgm.SwitchBGM(BGM::REVIVE);
    // A third of the way through: the battle track is still fading out when it is asked for again.
    // If that old fade-out ran on to its end, it would pause the track now wanted.
    Frames(20);
    bgm.SwitchBGM(BGM::BATTLE);  // the revive came quickly
    Frames(65);
    EXPECT_TRUE(audio.MusicPlaying(MusicTrack::Battle))
        << "the overtaken fade-out does not pause it";
    EXPECT_FLOAT_EQ(audio.MusicVolume(MusicTrack::Battle), 1.0f);
    EXPECT_FALSE(audio.MusicPlaying(MusicTrack::Revive));
}

TEST_F(SoundManagersTest, EffectsPlayTheirClipsOnce) {
    auto& sounds = scene().CreateObject("Audio").AddComponent<AudioManager>();
    sounds.PlayPositiveButton();
    sounds.PlayNegativeButton();
    sounds.PlayStunSound();
    sounds.PlayBuffUpSound();
    sounds.PlayBuffDownSound();
    sounds.PlayChargeRampageSound();
    sounds.PlayFireworkSound();
    sounds.PlayBuildingFallSound();
    sounds.PlaySound(SoundClip::Coin, 0.5f);
    std::vector<SoundClip> clips;
    for (const auto& p : audio.PlayedClips()) clips.push_back(p.clip);
    EXPECT_THAT(clips, ::testing::ElementsAre(
                           SoundClip::ButtonClick, SoundClip::Negative, SoundClip::Stun,
                           SoundClip::BuffUp, SoundClip::BuffDown, SoundClip::RampageCharge,
                           SoundClip::Firework, SoundClip::BuildingSmash, SoundClip::Coin));
    EXPECT_FLOAT_EQ(audio.PlayedClips().back().volume, 0.5f);

    // With a single entry, the random pick can have only one result.
    sounds.HitSounds = {SoundClip::HitSlap};
    // The first number that seed 77 yields, taken from a separate generator. The battle's source
    // gets the same seed, so its next draw matches only if playing the hit sound took none from
    // it.
    uint32_t battleDraw = Random(77).NextU32();
    Random::Battle().Seed(77);
    sounds.PlayHitSound();
    EXPECT_EQ(audio.PlayedClips().back().clip, SoundClip::HitSlap);
    EXPECT_EQ(Random::Battle().NextU32(), battleDraw)
        << "sound picks leave the battle's draws alone";
}

}  // namespace
}  // namespace klonky
