#pragma once
// Local calendar date and time with no time zone, in 100 ns ticks from 01/01/0001 00:00:00.
// The one text form, written and read everywhere: "MM/dd/yyyy HH:mm:ss" (sub-seconds dropped).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace klonky {

class DateTime {
  public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;

    constexpr DateTime() = default;  // the minimum date
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    // Fields out of range are clamped into the valid calendar (year 1 to 9999).
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }

    int64_t Ticks() const { return ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks % TICKS_PER_DAY / TICKS_PER_SECOND / 3600); }
    int Minute() const {
        return static_cast<int>(ticks % TICKS_PER_DAY / TICKS_PER_SECOND / 60 % 60);
    }
    int Second() const { return static_cast<int>(ticks % TICKS_PER_DAY / TICKS_PER_SECOND % 60); }
    DateTime Date() const { return DateTime(ticks - ticks % TICKS_PER_DAY); }

    // Saturate at the ends of the calendar rather than wrap.
    DateTime AddTicks(int64_t delta) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // this - other, in seconds.
    double SecondsSince(DateTime other) const;

    std::string ToText() const;
    // Accepts exactly the text form above; anything else gives no value.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

  private:
    constexpr explicit DateTime(int64_t t) : ticks(t) {}
    int64_t ticks = 0;
};

}  // namespace klonky
