/*
 * Pins down the rules the rest of the engine leans on in its dates, clock, random numbers and
 * events. The date tests go through the text form and back, then through arithmetic at calendar
 * edges and at both ends of the range. The random tests seed their generators, so their draws
 * repeat from run to run. The event tests follow a handler's life through its Subscription: moved,
 * replaced, reset during a call, or outliving the event.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace klonky {
namespace {

TEST(DateTimeTest, TextFormRoundTripsToTheSecond) {
    struct Case {
        DateTime date;
        const char* text;
    } cases[] = {
        {DateTime::MinValue(), "01/01/0001 00:00:00"},
        {DateTime::FromCivil(2026, 12, 23, 9, 5, 7), "12/23/2026 09:05:07"},
        {DateTime::FromCivil(2024, 2, 29, 23, 59, 59), "02/29/2024 23:59:59"},
        {DateTime::MaxValue(), "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToText(), c.text);
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToText(), c.text);
    }
    // The text holds whole seconds, so the added 0.75 is cut off, not rounded: 03:04:05.75 reads
    // back as 03:04:05.
    DateTime withFraction = DateTime::FromCivil(2026, 1, 2, 3, 4, 5).AddSeconds(0.75);
    EXPECT_EQ(*DateTime::Parse(withFraction.ToText()), DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
}

TEST(DateTimeTest, ParseRejectsAnythingButTheOneForm) {
    // Some of these have the right shape but no such date or time, such as February 30 or hour 24;
    // others differ by one trailing space or a missing leading zero.
    for (const char* bad : {"", "12/23/2026", "13/01/2026 00:00:00", "02/30/2023 00:00:00",
                            "12/23/2026 24:00:00", "12-23-2026 10:00:00", "1/2/2026 10:00:00",
                            "12/23/2026 10:00:00 ", "ab/cd/efgh ij:kl:mn", "00/10/2026 10:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTimeTest, ArithmeticCrossesMonthsYearsAndSaturates) {
    DateTime newYearsEve = DateTime::FromCivil(2025, 12, 31, 23, 30, 0);
    EXPECT_EQ(newYearsEve.AddMinutes(45).ToText(), "01/01/2026 00:15:00");
    EXPECT_EQ(DateTime::FromCivil(2024, 2, 28).AddDays(1).ToText(), "02/29/2024 00:00:00");
    EXPECT_EQ(DateTime::FromCivil(2023, 2, 28).AddDays(1).ToText(), "03/01/2023 00:00:00");
    EXPECT_EQ(newYearsEve.Date().ToText(), "12/31/2025 00:00:00");
    EXPECT_DOUBLE_EQ(newYearsEve.AddHours(2).SecondsSince(newYearsEve), 7200.0);
    // Stepping past either end stays at that end instead of wrapping or failing.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
}

TEST(ClockTest, FakeClockMovesOnlyWhenTold) {
    Clock::UseFakeTime(DateTime::FromCivil(2026, 5, 1, 12, 0, 0));
    EXPECT_EQ(Clock::Now(), Clock::Now());
    Clock::Advance(90);
    EXPECT_EQ(Clock::Now().ToText(), "05/01/2026 12:01:30");
    // The fake time is set on Clock itself, not on an object of this test, so it has to be undone
    // here or later tests in the same program would run on it.
    Clock::UseSystemTime();
    EXPECT_FALSE(Clock::IsFake());
    EXPECT_GT(Clock::Now().Year(), 2000);
}

TEST(RandomTest, SameSeedSameSequenceAndSeedsDiffer) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        (void)c;
    }
    // Fresh generators, since a and b have already moved on 100 draws. Two unrelated 32-bit
    // sequences may agree by chance, so a couple of matches are allowed.
    Random d(42), e(43);
    int same = 0;
    for (int i = 0; i < 100; ++i) same += d.NextU32() == e.NextU32();
    EXPECT_LT(same, 3);
}

TEST(RandomTest, IntRangeExcludesTheTopAndCoversTheRest) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The five values are -2, -1, 0, 1 and 2; with 2000 draws, missing one by bad luck is
    // practically impossible.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so subtracting the
        // ends as ints would overflow.
        int v = random.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random random(9);
    // Each starts at the opposite end, so the first draws pull them into place.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        float v = random.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        // Unlike the int range, the float range may return its top end.
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, BattleAndCosmeticSourcesAreIndependent) {
    Random::SeedAll(5);
    uint32_t first = Random::Battle().NextU32();
    Random::SeedAll(5);
    for (int i = 0; i < 10; ++i) Random::Cosmetic().NextU32();
    EXPECT_EQ(Random::Battle().NextU32(), first) << "cosmetic draws must not move battle rolls";
}

TEST(EventTest, HandlersRunInOrderAndLeaveWithTheirSubscription) {
    Event<int> event;
    std::vector<int> calls;
    Subscription a = event.Subscribe([&](int v) { calls.push_back(v); });
    {
        Subscription b = event.Subscribe([&](int v) { calls.push_back(v * 10); });
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, AHandlerMayUnsubscribeAnotherWhileRaising) {
    Event<> event;
    int secondCalls = 0;
    // Declared before first so that the lambda can capture it. The first handler runs first and
    // drops the second before its turn in the same Invoke, hence zero calls.
    Subscription second;
    Subscription first = event.Subscribe([&] { second.Reset(); });
    second = event.Subscribe([&] { ++secondCalls; });
    event.Invoke();
    EXPECT_EQ(secondCalls, 0);
}

TEST(EventTest, AMovedSubscriptionKeepsItsHandlerAndAReplacedOneLeaves) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription first = event.Subscribe([&] { calls.push_back("first"); });
    Subscription moved(std::move(first));
    first.Reset();  // moved from: holds nothing
    event.Invoke();
    // Assigning over a live subscription ends the old one, so "first" is not called again.
    moved = event.Subscribe([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
    Subscription self;
    // The first Invoke removes this handler while it is running; the one left in the count is the
    // handler held by moved.
    self = event.Subscribe([&] { self.Reset(); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(event.HandlerCount(), 1u) << "a handler may end its own subscription";
}

TEST(EventTest, ASubscriptionMayOutliveItsEvent) {
    Subscription keep;
    {
        Event<> event;
        keep = event.Subscribe([] {});
    }
    keep.Reset();  // must not touch the dead event
    SUCCEED();
}

}  // namespace
}  // namespace klonky
