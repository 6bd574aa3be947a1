/*
 * Checks how ParseCommandLine turns a list of arguments into options or an error text. An empty
 * error means the line was accepted, so both tests look at it before anything else.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

namespace klonky {
namespace {

// Mixes the three forms: a flag with no value, a value in the next argument, and a value joined by
// an equals sign. The clock text contains a space but is still one argument.
TEST(LaunchOptionsTest, ReadsEveryValueForm) {
    ParseResult r = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--seed=7", "--dt",
                                      "0.02", "--frames", "10", "--clock", "12/23/2026 10:00:00"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_FLOAT_EQ(r.options.deltaTime, 0.02f);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.clockStart, "12/23/2026 10:00:00");
}

// The limits of --dt are tried from both sides: 0.00009 lies just under 0.0001, and 1.5 lies above
// 1. 1e-50 is too small for a float and would become zero there. Comparisons with nan are false,
// so a check that only asks "too small or too large" would let it through.
TEST(LaunchOptionsTest, NamesWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message, so a case may give just its opening words.
        const char* error;
    } cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--dt", "0"}, "--dt needs seconds"},
        // Each of these once ran, or hung, instead of being refused.
        {{"--dt", "-0.5"}, "--dt needs seconds from 0.0001 to 1"},
        {{"--dt", "1e-50"}, "--dt needs seconds from 0.0001 to 1"},
        {{"--dt", "0.00009"}, "--dt needs seconds from 0.0001 to 1"},
        {{"--dt", "1.5"}, "--dt needs seconds from 0.0001 to 1"},
        {{"--dt", "nan"}, "--dt needs seconds from 0.0001 to 1"},
        {{"--dt", "fast"}, "--dt needs seconds from 0.0001 to 1"},
        {{"--dt", ""}, "--dt needs seconds from 0.0001 to 1"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--bot-battles", "-3"}, "--bot-battles needs a count"},
        {{"--simulate-campaign", "many"}, "--simulate-campaign needs a count"},
        {{"--frames", "-1"}, "--frames needs a count"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--clock", "tomorrow"}, "--clock needs"},
        {{"--replay", "r", "--script", "s"}, "--replay goes without"},
        {{"--replay", "r", "--seed", "3"}, "--replay goes without"},
        {{"--replay", "r", "--record", "w"}, "--replay goes without"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        // Some cases have a single argument, so the second is printed only if it exists.
        ASSERT_FALSE(r.error.empty()) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

}  // namespace
}  // namespace klonky
