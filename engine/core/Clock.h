#pragma once
// The device clock: local date and time. Tests and the --clock option replace it with a fake
// that only moves when told to, so timers can be checked to the second.
#include "engine/core/DateTime.h"

namespace klonky {

class Clock {
  public:
    static DateTime Now();
    static void UseSystemTime();
    static void UseFakeTime(DateTime start);
    // Moves the fake clock on; on the system clock it shifts what Now() reports.
    static void Advance(double seconds);
    static bool IsFake();
    // The system clock stands still at its present reading until the next Hold (a recorded
    // session reads one time a frame, so its replay reads the same); the reading is returned.
    // On the fake clock it only returns the reading.
    static DateTime Hold();
};

}  // namespace klonky
