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
};

}  // namespace klonky
