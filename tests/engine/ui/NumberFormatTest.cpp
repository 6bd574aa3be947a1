/*
 * Checks FormatN0 against a table of 64-bit integers and the exact text expected for each, with
 * commas between groups of three digits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/ui/NumberFormat.h"

namespace klonky {
namespace {

// The minimum has no positive counterpart in int64_t, so negating it before formatting would
// overflow.
TEST(FormatN0, GroupsThousandsAndKeepsTheSign) {
    struct Case {
        int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {-37, "-37"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-100000, "-100,000"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace klonky
