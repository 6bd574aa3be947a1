/*
 * Runs short scripts through a ScenarioDriver and checks the code it returns, the number of frames
 * stepped and what is left in the game's Store. The fixture hands the driver a callback that
 * counts a frame and steps the game, so the counter tells how far a script got. In the cases here
 * 0 means the script ran to its end, 1 that a command failed while running, and 2 that the script
 * could not be read or parsed. Cases that check an error message capture stderr before the run,
 * because the driver reports there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/game/Game.h"
#include "engine/scenario/ScenarioDriver.h"

namespace klonky {
namespace {

class ScenarioDriverTest : public ::testing::Test {
  protected:
    // Members are built in this order, so game and frames exist before the driver that refers to
    // them.
    Game game;
    int frames = 0;
    // The driver's frame length and the callback's step are the same 0.25 s; change them together,
    // or waits no longer match game time.
    ScenarioDriver driver{game, 0.25f, [this] {
                              ++frames;
                              game.Step(0.25f);
                          }};
};

TEST_F(ScenarioDriverTest, StepsFramesAndWaitsInWholeFrames) {
    EXPECT_EQ(driver.RunText("frames 3\n# a comment\n\nwait 0.6\nwait 0.5\n"), 0);
    // A wait rounds up: 0.6 / 0.25 = 2.4 gives 3 frames, while 0.5 / 0.25 is exactly 2.
    EXPECT_EQ(frames, 3 + 3 + 2);
}

TEST_F(ScenarioDriverTest, SetStoreKeepsTheTypeTheValueLooksLike) {
    EXPECT_EQ(driver.RunText("set-store Money 100\n"
                             "set-store Volume 0.5\n"
                             "set-store Name Barney\n"
                             "set-store Code \"12\"\n"
                             "expect-store Money 100\n"
                             "expect-store Volume 0.5\n"
                             "expect-store Code 12\n"),
              0);
    Store& store = game.GetStore();
    EXPECT_EQ(store.GetInt("Money"), 100);
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "Barney");
    EXPECT_EQ(store.GetString("Code"), "12");
    // The quotes made "12" text, so the int getter falls back to its default, though the unquoted
    // 12 in expect-store matched it.
    EXPECT_EQ(store.GetInt("Code", -1), -1);
}

TEST_F(ScenarioDriverTest, QuotedWordsAreOneArgumentWithoutTheirQuotes) {
    // Per-species keys hold a space ("Barney Level"); the quotes once became part of the key.
    EXPECT_EQ(driver.RunText("set-store \"Barney Level\" 9\n"
                             "set-store \"Item Full Revive\" \"two words\"\n"
                             "expect-store \"Barney Level\" 9\n"
                             "expect-store \"Item Full Revive\" \"two words\"\n"),
              0);
    EXPECT_EQ(game.GetStore().GetInt("Barney Level"), 9);
    EXPECT_EQ(game.GetStore().GetString("Item Full Revive"), "two words");
    EXPECT_FALSE(game.GetStore().HasKey("\"Barney Level\""));
}

TEST_F(ScenarioDriverTest, ScriptFilesWithAMarkOrThatAreNoFilesAreHandled) {
    auto dir =
        std::filesystem::temp_directory_path() / ("scenario-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / "bom.txt", std::ios::binary);
        // The three bytes are the UTF-8 byte order mark; left in place they would become part of
        // the first command word.
        out << "\xEF\xBB\xBFset-store Money 5\n";
    }
    EXPECT_EQ(driver.RunFile(dir / "bom.txt"), 0);
    EXPECT_EQ(game.GetStore().GetInt("Money"), 5);
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.RunFile(dir), 2);
    EXPECT_EQ(driver.RunFile(dir / "missing.txt"), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("it is a directory, not a script"), std::string::npos) << err;
    EXPECT_NE(err.find("missing.txt: No such file or directory"), std::string::npos) << err;
    std::filesystem::remove_all(dir);
}

TEST_F(ScenarioDriverTest, AFailedExpectationStopsTheScriptWithExitOne) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.RunText("set-store Gems 3\nexpect-store Gems 4\nframes 10\n"), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script:2"), std::string::npos) << err;
    EXPECT_NE(err.find("expected \"4\", found \"3\""), std::string::npos) << err;
    EXPECT_EQ(frames, 0) << "nothing after the failure runs";
    // A key that is absent does not pass for 0.
    EXPECT_EQ(driver.RunText("expect-store Missing 0\n"), 1);
}

TEST_F(ScenarioDriverTest, MalformedScriptsFailBeforeAnythingRuns) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.RunText("frames 5\nfly-away now\n"), 2);
    EXPECT_EQ(driver.RunText("frames\n"), 2);
    EXPECT_EQ(driver.RunText("set-store \"open\n"), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown command \"fly-away\""), std::string::npos) << err;
    EXPECT_NE(err.find("usage: frames N"), std::string::npos) << err;
    // Even the valid "frames 5" ahead of the unknown command did not run: the whole script is
    // parsed first.
    EXPECT_EQ(frames, 0);
    testing::internal::CaptureStderr();
    // One argument is the right count, so this passes parsing and fails when run, hence 1 and not
    // 2.
    EXPECT_EQ(driver.RunText("frames -2\n"), 1);
    testing::internal::GetCapturedStderr();
}

TEST_F(ScenarioDriverTest, ExpectLogSeesLinesWrittenDuringTheRun) {
    Log::Info("Player chose Barney");
    EXPECT_EQ(driver.RunText("expect-log chose Barney\n"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.RunText("expect-log \"never written\"\n"), 1);
    testing::internal::GetCapturedStderr();
}

TEST_F(ScenarioDriverTest, AdvanceClockMovesTheFakeClock) {
    Clock::UseFakeTime(DateTime::FromCivil(2026, 1, 1, 23, 0, 0));
    EXPECT_EQ(driver.RunText("advance-clock 90\n"), 0);
    // The 90 are minutes: 23:00 plus 1 h 30 crosses midnight.
    EXPECT_EQ(Clock::Now().ToText(), "01/02/2026 00:30:00");
    // The fake time is set on the class, not on the fixture, so it has to be undone for later
    // tests.
    Clock::UseSystemTime();
}

}  // namespace
}  // namespace klonky
