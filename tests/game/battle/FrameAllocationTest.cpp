// Frames in the middle of a battle allocate nothing: a move's timed phase, the waits between
// moves and the revive countdown only count time.
#include <atomic>
#include <cstdlib>
#include <new>

#include "BattleFixture.h"
#include "tests/CountingAllocator.h"

namespace klonky {
namespace {

class FrameAllocationTest : public BattleTest {
  protected:
    long AllocationsOver(int frames) {
        long before = test::Allocations();
        Frames(frames);
        return test::Allocations() - before;
    }
};

TEST_F(FrameAllocationTest, QuietFramesOfABattleAllocateNothing) {
    if (!KLONKY_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    CompleteBattleTutorials();
    MoveInfo slow = Hit("Slow Swing", 1.0f);
    slow.MoveDuration = 2.0f;
    Harness({Species(CharacterId::Barney, 100, 10, 10, 5, {slow}),
             Species(CharacterId::Kong, 1000, 500, 10, 20,
                     {Hit("Crush", 500.0f), Hit("Crush", 500.0f), Hit("Crush", 500.0f),
                      Hit("Crush", 500.0f)})});
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 5, CharacterId::Kong, 5));
    UntilPhase(TurnPhase::AwaitingInput);
    EXPECT_EQ(AllocationsOver(30), 0) << "waiting for input";
    ASSERT_TRUE(harness->ChooseMove(1));
    Frames(2);
    // The enemy's move: its timed phase and the second after it.
    EXPECT_EQ(AllocationsOver(40), 0) << "a move's timed phase";
    UntilPhase(TurnPhase::WaitOnRevive);
    Frames(2);
    EXPECT_EQ(AllocationsOver(120), 0) << "the revive countdown";
}

}  // namespace
}  // namespace klonky
