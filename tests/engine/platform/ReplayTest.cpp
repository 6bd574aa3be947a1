// A recorded session reads back exactly: time steps to the same float, the clock to the tick,
// every input in order, pauses and the quit where they happened; a broken file is refused
// naming its line; the player hands the frames back with the clock set.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/game/Game.h"
#include "engine/platform/Replay.h"
#include "tests/engine/store/TempDir.h"

namespace klonky {
namespace {

// Records a short session under a fake clock, loads the file again and plays it into a second
// game, comparing each stage with what went in. The recorder writes the steps, LoadReplay turns
// the text into a list of them or an error, and the player hands out one frame per call, applying
// pauses on the way. A second test feeds LoadReplay malformed texts, and a third checks the held
// clock. The clock is shared by the whole process, so the tests that change it end by going back
// to system time.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(Replay, ASessionReadsBackExactly) {
    test::TempDir dir;
    // The odd ticks put the start between two whole seconds, so a file that rounded the clock
    // would fail the comparison.
    const DateTime start = DateTime::FromCivil(2026, 12, 24, 10, 0, 0).AddTicks(1234567);
    Clock::UseFakeTime(start);
    const float oddStep = 0.0166712f;  // not a short decimal: it must survive the text
    {
        // The scope ends the recorder, then its game, before the file is loaded below.
        Game game;
        std::string error;
        auto recorder = ReplayRecorder::Open(dir / "r.replay", game, 99, {720, 1280}, error);
        ASSERT_TRUE(recorder) << error;
        recorder->Frame(1.0f / 60, {});
        InputEvent down{InputEvent::Kind::PointerDown, {12.25f, 900.5f}, Key::Unknown};
        InputEvent key{InputEvent::Kind::KeyDown, {}, Key::Back};
        InputEvent up{InputEvent::Kind::PointerUp, {13.0f, 901.0f}, Key::Unknown};
        Clock::Advance(0.5);
        recorder->Frame(oddStep, {down, key, up});
        Clock::Advance(60);
        // The recorder is not told of pauses or the quit: it has to notice them through the game
        // it was opened with.
        game.SetPaused(true);
        Clock::Advance(3600);
        game.SetPaused(false);
        game.Quit();
    }
    ReplayLoad load = LoadReplay(dir / "r.replay");
    ASSERT_TRUE(load.replay) << load.error;
    const Replay& r = *load.replay;
    EXPECT_EQ(r.seed, 99u);
    EXPECT_EQ(r.size, glm::ivec2(720, 1280));
    EXPECT_EQ(r.startTicks, start.Ticks());
    // Two frames, a pause, a resume and the quit.
    ASSERT_EQ(r.steps.size(), 5u);
    EXPECT_EQ(r.steps[0].deltaTime, 1.0f / 60);
    EXPECT_EQ(r.steps[1].deltaTime, oddStep);
    EXPECT_EQ(r.steps[1].clockTicks, start.AddSeconds(0.5).Ticks());
    ASSERT_EQ(r.steps[1].events.size(), 3u);
    EXPECT_EQ(r.steps[1].events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(r.steps[1].events[0].position, glm::vec2(12.25f, 900.5f));
    EXPECT_EQ(r.steps[1].events[1].key, Key::Back);
    EXPECT_EQ(r.steps[1].events[2].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(r.steps[2].kind, ReplayStep::Kind::Pause);
    EXPECT_TRUE(r.steps[2].paused);
    EXPECT_EQ(r.steps[3].kind, ReplayStep::Kind::Pause);
    EXPECT_FALSE(r.steps[3].paused);
    // 0.5 + 60 + 3600 seconds were advanced before the resume.
    EXPECT_EQ(r.steps[3].clockTicks, start.AddSeconds(3660.5).Ticks());
    EXPECT_EQ(r.steps[4].kind, ReplayStep::Kind::Quit);

    // Played back: the pauses reach the game before the frame after them, the clock reads
    // what was recorded, and the end leaves the clock at the quit.
    Game game;
    ReplayPlayer player(r);
    InputQueue input;
    float dt = 0;
    int pauses = 0;
    Subscription counted = game.PauseChanging.Subscribe([&](bool) { ++pauses; });
    ASSERT_TRUE(player.Next(game, input, dt));
    EXPECT_EQ(dt, 1.0f / 60);
    // The clock still stood at the end of the recording, so reading the start time shows that the
    // player set it back.
    EXPECT_EQ(Clock::Now(), start);
    ASSERT_TRUE(player.Next(game, input, dt));
    EXPECT_EQ(input.Events().size(), 3u);
    // No frame follows the second one, so this call applies both pause steps, reaches the quit and
    // returns false.
    EXPECT_FALSE(player.Next(game, input, dt));
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(Clock::Now().Ticks(), r.steps[4].clockTicks);
    Clock::UseSystemTime();
}

TEST(Replay, ABrokenFileIsRefusedNamingItsLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (Case c :
         {Case{"", "is empty"}, Case{"some other file\n", "line 1: not a replay of this game"},
          Case{"klonky-replay 1\nseed x\n", "line 2: the seed is not a number"},
          Case{"klonky-replay 1\nseed 1\nf 0.1\n", "line 3: not a frame"},
          Case{"klonky-replay 1\nseed 1\nf -1 5\n", "line 3: not a frame"},
          Case{"klonky-replay 1\nseed 1\nf 0.1 5 d 3\n", "line 3: not a frame"},
          Case{"klonky-replay 1\nseed 1\nf 0.1 5 k 999\n", "line 3: not a frame"},
          Case{"klonky-replay 1\nseed 1\np 2 5\n", "line 3: not a pause"},
          Case{"klonky-replay 1\nseed 1\nsize 0 5\n", "line 3: the size"},
          Case{"klonky-replay 1\nseed 1\nzap\n", "line 3: unknown line"},
          Case{"klonky-replay 1\nf 0.1 5\n", "names no seed"}}) {
        test::TempDir dir;
        WriteFile(dir / "bad.replay", c.text);
        ReplayLoad load = LoadReplay(dir / "bad.replay");
        EXPECT_FALSE(load.replay) << c.text;
        // Only part of the message is compared, which leaves its wording free around the named
        // fault.
        EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
    }
    EXPECT_NE(LoadReplay("/nonexistent/x.replay").error.find("cannot read"), std::string::npos);
}

TEST(Replay, AHeldSystemClockStandsStillUntilTheNextHoldAndStillAdvances) {
    Clock::UseSystemTime();
    const DateTime held = Clock::Hold();
    EXPECT_EQ(Clock::Now(), held);
    Clock::Advance(90);
    EXPECT_EQ(Clock::Now(), held.AddSeconds(90));
    // At least, not exactly: real time may pass between the two holds, but the 90 seconds must not
    // be lost.
    EXPECT_GE(Clock::Hold(), held.AddSeconds(90));
    Clock::UseSystemTime();
}

}  // namespace
}  // namespace klonky
