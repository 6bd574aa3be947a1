/*
 * Gives the current local time from one shared ClockState. A fake time wins over a held reading,
 * which wins over the live system clock plus its offset.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace klonky {
namespace {
struct ClockState {
    bool fake = false;
    DateTime fakeNow;
    double systemOffsetSeconds = 0.0;
    bool held = false;
    DateTime heldNow;
};
ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemLocalNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) %
                  std::chrono::seconds(1);
    // tm counts years from 1900 and months from 0. It stops at whole seconds, so the fraction is
    // added separately, at 10 ticks per microsecond.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec)
        .AddTicks(micros.count() * 10);
}
}  // namespace

DateTime Clock::Now() {
    ClockState& s = State();
    if (s.fake) return s.fakeNow;
    if (s.held) return s.heldNow;
    return SystemLocalNow().AddSeconds(s.systemOffsetSeconds);
}

DateTime Clock::Hold() {
    ClockState& s = State();
    // Released first, because Now() would otherwise hand back the previous held reading.
    s.held = false;
    s.heldNow = Now();
    s.held = !s.fake;
    return s.heldNow;
}

void Clock::UseSystemTime() {
    // Resets everything, including the offset from earlier Advance calls and any hold.
    State() = ClockState{};
}

void Clock::UseFakeTime(DateTime start) {
    State().fake = true;
    State().fakeNow = start;
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    if (s.fake) {
        s.fakeNow = s.fakeNow.AddSeconds(seconds);
    } else {
        s.systemOffsetSeconds += seconds;
        // Shifting the held reading shows the change at once; the offset keeps it for readings
        // after the next Hold.
        s.heldNow = s.heldNow.AddSeconds(seconds);
    }
}

bool Clock::IsFake() {
    return State().fake;
}

}  // namespace klonky
