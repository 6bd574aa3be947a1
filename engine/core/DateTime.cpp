/*
 * Converts between calendar fields, text and a count of ticks. The two civil functions are
 * inverses that work on whole days, and the time of day is the remainder within a day. Parse
 * checks its fields strictly before handing them to FromCivil, which by itself would clamp bad
 * ones.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace klonky {
namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (civil-from-days, shifted to year 1).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end. For 0001-01-01 this gives y = 0 and doy = 306, and the final - 306
    // makes it day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0001-01-01 is day 0
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year within the 400-year era of
    // 146097 days.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// The month must already be 1 to 12, as it indexes the table; FromCivil clamps it first and Parse
// tests it first.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The last tick of 12/31/9999: the start of the following day, less one.
const int64_t MAX_TICKS = (DaysFromCivil(9999, 12, 31) + 1) * DateTime::TICKS_PER_DAY - 1;

bool ParseField(std::string_view text, size_t at, size_t width, int& out) {
    if (at + width > text.size()) return false;
    // from_chars would accept a minus sign, so digits are checked first. This is why Parse needs
    // no lower bound for hour, minute and second.
    for (size_t i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + at + width, out);
    return ec == std::errc() && ptr == text.data() + at + width;
}

}  // namespace

DateTime DateTime::MaxValue() {
    return DateTime(MAX_TICKS);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Clamped after year and month, since its limit depends on both: 02/31/2023 becomes
    // 02/28/2023.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    int64_t seconds = int64_t{std::clamp(hour, 0, 23)} * 3600 + std::clamp(minute, 0, 59) * 60 +
                      std::clamp(second, 0, 59);
    return DateTime(DaysFromCivil(year, month, day) * TICKS_PER_DAY + seconds * TICKS_PER_SECOND);
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).day;
}

DateTime DateTime::AddTicks(int64_t delta) const {
    // Compares against the room left instead of adding first, so a sum beyond the maximum is never
    // formed.
    if (delta > 0 && ticks > MAX_TICKS - delta) return DateTime(MAX_TICKS);
    if (delta < 0 && ticks < -delta) return DateTime(0);
    return DateTime(ticks + delta);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double delta = std::round(seconds * static_cast<double>(TICKS_PER_SECOND));
    // The limits are tested while still a double, because converting one outside the 64-bit range
    // to an integer is undefined.
    if (delta >= static_cast<double>(MAX_TICKS)) return DateTime(MAX_TICKS);
    if (delta <= -static_cast<double>(MAX_TICKS)) return DateTime(0);
    return AddTicks(static_cast<int64_t>(delta));
}

double DateTime::SecondsSince(DateTime other) const {
    // Subtracts as integers first; large tick counts turned into doubles would lose their lowest
    // digits.
    return static_cast<double>(ticks - other.ticks) / static_cast<double>(TICKS_PER_SECOND);
}

std::string DateTime::ToText() const {
    Civil c = CivilFromDays(ticks / TICKS_PER_DAY);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year,
                  Hour(), Minute(), Second());
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int month, day, year, hour, minute, second;
    if (!ParseField(text, 0, 2, month) || !ParseField(text, 3, 2, day) ||
        !ParseField(text, 6, 4, year) || !ParseField(text, 11, 2, hour) ||
        !ParseField(text, 14, 2, minute) || !ParseField(text, 17, 2, second))
        return std::nullopt;
    // The month is tested before DaysInMonth uses it. 02/29/2023 gives no value, while 02/29/2024
    // is accepted.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return FromCivil(year, month, day, hour, minute, second);
}

}  // namespace klonky
