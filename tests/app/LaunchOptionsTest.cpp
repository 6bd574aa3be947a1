#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

namespace klonky {
namespace {

TEST(LaunchOptionsTest, ReadsEveryValueForm) {
    ParseResult r = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--seed=7", "--dt",
                                      "0.02", "--frames", "10", "--clock",
                                      "12/23/2026 10:00:00"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_FLOAT_EQ(r.options.deltaTime, 0.02f);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.clockStart, "12/23/2026 10:00:00");
}

TEST(LaunchOptionsTest, NamesWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--dt", "0"}, "--dt needs seconds"},
        {{"--frames", "-1"}, "--frames needs a count"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--clock", "tomorrow"}, "--clock needs"},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

}  // namespace
}  // namespace klonky
