// Frames in the middle of a battle allocate nothing: a move's timed phase, the waits between
// moves and the revive countdown only count time.
#include <atomic>
#include <cstdlib>
#include <new>

#include "BattleFixture.h"

// The sanitizers bring their own allocator, which a counting one would clash with.
#if defined(__SANITIZE_ADDRESS__)
#define KLONKY_COUNTS_ALLOCATIONS 0
#else
#define KLONKY_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> allocations{0};
}  // namespace

#if KLONKY_COUNTS_ALLOCATIONS
// GCC takes free() inside a replacement operator delete for a mismatch; here it is the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

namespace klonky {
namespace {

class FrameAllocationTest : public BattleTest {
  protected:
    long AllocationsOver(int frames) {
        long before = allocations.load();
        Frames(frames);
        return allocations.load() - before;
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
