// The opener starts its program with the address as one argument, never through a shell.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/ExternalOpener.h"
#include "tests/engine/platform/RecordingOpener.h"

namespace klonky {
namespace {

TEST(ExternalOpenerTest, TheAddressReachesTheProgramAsOneArgumentUntouched) {
    Log::SetConsoleLevel(LogLevel::Error);
    RecordingOpener opener;
    const std::filesystem::path planted = opener.Dir() / "planted";
    // What a shell would run: the address must arrive whole and run nothing.
    const std::string address = "https://klonkybattles.example/a b?x=1;touch " + planted.string() +
                                " $(touch " + planted.string() + ")";
    const std::string mail = "mailto:support@klonkybattles.example?subject=Hi";
    // Each open is waited for before the next: two children running at once may append in
    // either order.
    ASSERT_TRUE(ExternalOpener::Open(address));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{address});
    ASSERT_TRUE(ExternalOpener::Open(mail));
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{address, mail}));
    EXPECT_FALSE(std::filesystem::exists(planted));
}

TEST(ExternalOpenerTest, AddressesItWillNotPassOnAreRefusedAndLogged) {
    Log::SetConsoleLevel(LogLevel::Error);
    RecordingOpener opener;
    for (const char* address :
         {"", "--help", "-", "https://x.example/\nrm", "https://x.example/\t"}) {
        SCOPED_TRACE(address);
        LogCapture log;
        EXPECT_FALSE(ExternalOpener::Open(address));
        EXPECT_TRUE(log.Contains("Not opening the address"));
    }
    EXPECT_TRUE(opener.Opened().empty());
}

TEST(ExternalOpenerTest, AProgramThatCannotStartIsAFailureNotAHang) {
    Log::SetConsoleLevel(LogLevel::Error);
    ::setenv(ExternalOpener::PROGRAM_VARIABLE, "/nonexistent/klonky-opener", 1);
    LogCapture log;
    EXPECT_FALSE(ExternalOpener::Open("https://klonkybattles.example/"));
    EXPECT_TRUE(log.Contains("Cannot start /nonexistent/klonky-opener"));
    ::unsetenv(ExternalOpener::PROGRAM_VARIABLE);
    EXPECT_EQ(ExternalOpener::Program(), ExternalOpener::DEFAULT_PROGRAM);
}

}  // namespace
}  // namespace klonky
