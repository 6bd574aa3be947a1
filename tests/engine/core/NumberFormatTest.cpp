/*
 * Runs FormatNumber and FormatN0 over tables of values and expected texts, and checks that
 * FormatNumber throws std::invalid_argument for formats outside its set.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <stdexcept>

#include "engine/core/NumberFormat.h"

namespace klonky {
namespace {

TEST(NumberFormatTest, FormatsTheSupportedTexts) {
    struct Case {
        int64_t value;
        const char* format;
        const char* expected;
    };
    // N groups thousands and shows two decimals unless a digit says otherwise. D pads to a least
    // number of digits without counting the sign, so -42 with d5 gives -00042, and it never
    // shortens: 12345 with D2 stays whole.
    const Case cases[] = {
        {0, "N0", "0"},
        {999, "N0", "999"},
        {1000, "N0", "1,000"},
        {-1234567, "N0", "-1,234,567"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {1234, "N", "1,234.00"},
        {1234, "n1", "1,234.0"},
        {42, "", "42"},
        {-42, "G", "-42"},
        {7, "D", "7"},
        {7, "D2", "07"},
        {-42, "d5", "-00042"},
        {12345, "D2", "12345"},
        {7, "0", "7"},
        {7, "000", "007"},
        {-7, "00", "-07"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.format;
}

TEST(NumberFormatTest, RejectsFormatsItDoesNotKnow) {
    // Several of these start with an accepted letter, so what follows the letter has to be checked
    // as well.
    for (const char* format : {"X", "N100", "D-1", "C2", "#,0", "G2", "Nx"})
        EXPECT_THROW(FormatNumber(1, format), std::invalid_argument) << format;
}

// The smallest int64_t has no positive counterpart, so simply negating it would overflow. The row
// -100000 checks that no comma follows the sign when the leading group is full.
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
