/*
 * Steps a Game by hand and checks when coroutines resume, what stops them and when their frames
 * are freed. The fixture makes owner components; a test starts routines on them, advances whole
 * frames, and reads what the routines left in the shared log or in the test's own variables. A
 * routine runs up to its first wait inside StartRoutine, so some effects are visible before any
 * frame is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/game/Game.h"

namespace klonky {
namespace {

constexpr float DT = 1.0f / 60.0f;

// Has no behaviour of its own: it gives a routine an owner that can be hidden or destroyed.
struct Recorder : Behaviour<Recorder> {
    std::vector<std::string>* log = nullptr;
};

class RoutineTest : public ::testing::Test {
  protected:
    // Declared before game, so it is destroyed after it: routines still suspended in the game hold
    // a reference to this log.
    std::vector<std::string> log;
    Game game;
    Recorder& MakeOwner(const std::string& name = "owner") {
        auto& r = game.GetScene().CreateObject(name).AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(DT);
    }
};

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary string would dangle after the first wait. With 2 ticks it logs at the start and in
// each of the next two frames, the last time as "done".
Routine Ticker(std::vector<std::string>& log, std::string name, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        log.push_back(name + std::to_string(i));
        co_await NextFrame();
    }
    log.push_back(name + " done");
}

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrameInStartOrder) {
    Recorder& owner = MakeOwner();
    owner.StartRoutine(Ticker(log, "a", 2));
    owner.StartRoutine(Ticker(log, "b", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
    Frames(1);
    EXPECT_EQ(log.back(), "b done");
    EXPECT_EQ(game.GetScene().Routines().Count(), 0u);
}

// frameSeen is written after the wait, so a value still at 0 means the routine has not resumed.
Routine WaitThenMark(double seconds, uint64_t& frameSeen) {
    co_await Seconds(seconds);
    frameSeen = Time::FrameCount();
}

TEST_F(RoutineTest, SecondsCountsFrameTimeExactly) {
    Recorder& owner = MakeOwner();
    Frames(1);  // start mid-game, at frame 1
    uint64_t oneSecond = 0, zero = 0;
    owner.StartRoutine(WaitThenMark(1.0, oneSecond));
    owner.StartRoutine(WaitThenMark(0.0, zero));
    // From frame 1, these 59 steps reach frame 60, one step short of a second. The 60th step
    // completes it, so the routine resumes in frame 61.
    Frames(59);
    EXPECT_EQ(oneSecond, 0u) << "resumed before a second of frame time";
    Frames(1);
    EXPECT_EQ(oneSecond, 61u);
    EXPECT_EQ(zero, 2u) << "a zero wait still yields one frame";
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await NextFrame();
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child runs as part of this await: its first line is logged right after the parent's, and
    // the parent goes on when the child returns.
    co_await Child(log);
    log.push_back("parent after child");
    co_await Child(log);
    log.push_back("parent end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    MakeOwner().StartRoutine(Parent(log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end",
                                             "parent after child", "child start", "child end",
                                             "parent end"}));
}

TEST_F(RoutineTest, StopsOnRequestWhenHiddenAndWhenOwnerDestroyed) {
    Recorder& a = MakeOwner("a");
    Recorder& b = MakeOwner("b");
    Recorder& c = MakeOwner("c");
    RoutineHandle ha = a.StartRoutine(Ticker(log, "a", 100));
    b.StartRoutine(Ticker(log, "b", 100));
    c.StartRoutine(Ticker(log, "c", 100));
    a.StopRoutine(ha);
    b.gameObject().SetActive(false);
    game.GetScene().Destroy(c.gameObject());
    Frames(1);  // c still ran this frame: destruction happens at its end
    // Cleared after the frame in which c could still log, so any entry from here on comes from a
    // routine that should have stopped.
    log.clear();
    Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(game.GetScene().Routines().IsRunning(ha));
    EXPECT_FALSE(b.StartRoutine(Ticker(log, "b", 1))) << "a hidden object cannot start one";
}

Routine Nested(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("never");
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheAwaitedOne) {
    Recorder& owner = MakeOwner();
    RoutineHandle h = owner.StartRoutine(Nested(log));
    // The child is suspended at its NextFrame, so neither "child end" nor the outer routine's
    // "never" may appear in the frames that follow.
    owner.StopRoutine(h);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
}

Routine Throws() {
    // Waiting first makes the throw happen during a frame, not inside StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnErrorStopsOnlyThatRoutineAndIsLogged) {
    LogCapture capture;
    Recorder& owner = MakeOwner();
    owner.StartRoutine(Throws());
    owner.StartRoutine(Ticker(log, "t", 3));
    // The ticker started after the failing routine needs three frames to finish, so reaching "t
    // done" shows that the error did not end the pass for the others.
    Frames(4);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(log.back(), "t done");
}

// Each holds the probe in its frame until the frame is destroyed.
Routine EndsAtOnce(std::shared_ptr<int> /*probe*/) {
    co_return;
}
Routine EndsInTwoFrames(std::shared_ptr<int> /*probe*/) {
    co_await NextFrame();
    co_await NextFrame();
}
Routine NeverEnds(std::shared_ptr<int> /*probe*/) {
    while (true) co_await NextFrame();
}
// The target is held by reference, so the caller's handle must stay alive until the routine has
// used it in the first frame.
Routine StopsAnother(RoutineScheduler& routines, const RoutineHandle& target) {
    co_await NextFrame();
    routines.Stop(target);
    co_await NextFrame();
}

// The scheduler walks its list for ended routines only after it saw one end: each way of
// ending must be seen, or a frame would be kept for good.
TEST_F(RoutineTest, EveryWayARoutineEndsFreesItsFrame) {
    // Each live frame holds one copy, so use_count is 1 for the test plus the routines not yet
    // freed. Before the hiding it is 4: the two-frame routine, the target and the hidden one, plus
    // the test's own. Hiding gives 3, the stop in the first frame 2, and the normal end in the
    // second frame 1.
    auto probe = std::make_shared<int>(0);
    Recorder& owner = MakeOwner();
    Recorder& hidden = MakeOwner("hidden");
    RoutineScheduler& routines = game.GetScene().Routines();
    owner.StartRoutine(EndsAtOnce(probe));
    EXPECT_EQ(probe.use_count(), 1) << "ended while being started";
    owner.StartRoutine(EndsInTwoFrames(probe));
    RoutineHandle target = owner.StartRoutine(NeverEnds(probe));
    owner.StartRoutine(StopsAnother(routines, target));
    hidden.StartRoutine(NeverEnds(probe));
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(probe.use_count(), 3) << "stopped by hiding its owner";
    Frames(1);
    EXPECT_EQ(probe.use_count(), 2) << "stopped by another routine in a pass";
    Frames(1);
    EXPECT_EQ(probe.use_count(), 1) << "ended in a pass";
    Frames(1);
    EXPECT_EQ(routines.Count(), 0u);
}

Routine WaitsFor(bool& flag, bool& passed) {
    // The predicate refers to the caller's flag, so a change made between frames is seen at the
    // next check.
    co_await WaitUntil([&flag] { return flag; });
    passed = true;
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false, passed = false;
    MakeOwner().StartRoutine(WaitsFor(flag, passed));
    Frames(5);
    EXPECT_FALSE(passed);
    flag = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

Routine WaitsOnShared(std::weak_ptr<bool>& seen, long& countAfter) {
    auto flag = std::make_shared<bool>(false);
    seen = flag;
    // A named lambda is passed as an lvalue, so the wait works from a copy and this one keeps its
    // own share of the flag until the routine ends.
    auto raised = [flag] { return *flag; };
    co_await WaitUntil(raised);
    countAfter = flag.use_count();
}

// What the predicate captures by value lives as long as the wait, and no longer: the
// routine's own copy is still whole after it.
TEST_F(RoutineTest, WaitUntilKeepsItsCapturesAliveAndReleasesThem) {
    // A weak pointer lets the test reach the flag without keeping it alive or adding to the count,
    // so its not having expired proves that the suspended routine still holds it.
    std::weak_ptr<bool> seen;
    long countAfter = 0;
    MakeOwner().StartRoutine(WaitsOnShared(seen, countAfter));
    Frames(3);
    ASSERT_FALSE(seen.expired());
    *seen.lock() = true;
    // The temporary pointer from lock() is gone before this frame runs, so it is not part of the
    // count the routine takes.
    Frames(1);
    // The routine's own and its named predicate's: the scheduler's copy has gone.
    EXPECT_EQ(countAfter, 2);
}

}  // namespace
}  // namespace klonky
