// A child process installs the crash reporter into a scratch data directory and dies of a
// fatal signal; the report must hold the version, the signal, a backtrace and the last log
// lines, the child must still die of that signal, and the next start must name the report once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "tests/engine/store/TempDir.h"

// POSIX leaves the declaration of this variable to the program. RunChild reads it to build the
// child's environment.
extern char** environ;

namespace klonky {
namespace {

namespace fs = std::filesystem;

// The status is the raw value from waitpid, so it has to be read with WIFEXITED, WIFSIGNALED and
// their companions and not compared directly.
struct ChildRun {
    int status = 0;
    std::string log;  // what the child wrote to stderr
};

// Gives an empty string when the file is missing or cannot be opened, so a check for some text in
// it then fails and does not throw.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the crash child with a data directory and a mode, waits for it to end and returns how it
// ended with what it logged. Problems are reported with EXPECT, because ASSERT cannot be used in a
// function that returns a value.
ChildRun RunChild(const fs::path& dataDir, const std::string& mode, const fs::path& logFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens the log file as descriptor 2 in the child only, so the test's own stderr is untouched.
    // An existing file is emptied first.
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // posix_spawn wants pointers to writable characters, so the path and the directory are kept in
    // local strings that live past the call.
    std::string child = KLONKY_CRASH_CHILD;
    std::string dir = dataDir.string();
    char* argv[] = {child.data(), dir.data(), const_cast<char*>(mode.c_str()), nullptr};
    // In a sanitizer build the child dies by the reporter's own hand, as in a release build.
    std::vector<std::string> variables;
    // An inherited ASAN_OPTIONS is left out so that the list does not hold two entries for it once
    // the next one is added.
    for (char** variable = environ; *variable; ++variable) {
        if (std::string_view(*variable).starts_with("ASAN_OPTIONS=")) continue;
        variables.emplace_back(*variable);
    }
    // The first two settings keep AddressSanitizer from installing its own handlers for these
    // signals. The last turns off the leak check, which could change the exit code.
    variables.emplace_back("ASAN_OPTIONS=handle_segv=0:handle_abort=0:detect_leaks=0");
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, since growing the vector can move the
    // strings and their characters. The array must end with a null pointer.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ChildRun run;
    EXPECT_EQ(posix_spawn(&pid, child.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Blocks until the child has ended, so the log file is complete when it is read next.
    EXPECT_EQ(waitpid(pid, &run.status, 0), pid);
    run.log = ReadFile(logFile);
    return run;
}

// Counts only .txt files, so other entries in the folder do not pass for reports. A missing folder
// gives an empty list, where the iterator would throw.
std::vector<fs::path> Reports(const fs::path& dataDir) {
    std::vector<fs::path> reports;
    if (!fs::is_directory(dataDir / "crashes")) return reports;
    for (const auto& entry : fs::directory_iterator(dataDir / "crashes")) {
        if (entry.path().extension() == ".txt") reports.push_back(entry.path());
    }
    return reports;
}

// signalLine is the full line the report must contain, with number, name and line end.
struct CrashCase {
    const char* mode;
    int signal;
    const char* signalLine;
};

class CrashReporterTest : public ::testing::TestWithParam<CrashCase> {};

// Runs the child three times on one data directory: the first crashes, the second must announce
// the report, and the third must stay silent about it.
TEST_P(CrashReporterTest, TheReportHoldsWhatHappenedAndTheNextStartNamesIt) {
    const CrashCase& crash = GetParam();
    test::TempDir dir;
    ChildRun crashed = RunChild(dir.Path(), crash.mode, dir / "crashed.log");
    // A handler that ended the process with an exit code would fail here: the child has to die of
    // the signal itself.
    ASSERT_TRUE(WIFSIGNALED(crashed.status)) << crashed.log;
    EXPECT_EQ(WTERMSIG(crashed.status), crash.signal);
    EXPECT_NE(crashed.log.find("Crashalytics set up correctly"), std::string::npos);

    std::vector<fs::path> reports = Reports(dir.Path());
    ASSERT_EQ(reports.size(), 1u);
    std::string report = ReadFile(reports[0]);
    // The same version text that the child passes to Install.
    EXPECT_NE(report.find("version: 9.8.7-test\n"), std::string::npos) << report;
    EXPECT_NE(report.find(crash.signalLine), std::string::npos) << report;
    // The backtrace names the child's own frames.
    size_t backtrace = report.find("backtrace:\n");
    size_t logLines = report.find("last log lines:\n");
    ASSERT_NE(backtrace, std::string::npos) << report;
    ASSERT_NE(logLines, std::string::npos) << report;
    // Searches only between the two headings, so the program's name elsewhere in the report does
    // not count as a stack frame.
    EXPECT_NE(report.substr(backtrace, logLines - backtrace).find("crash_child"), std::string::npos)
        << report;
    // The last 32 lines, oldest first: the set-up line and lines 1 to 8 have gone.
    std::string tail = report.substr(logLines);
    EXPECT_EQ(tail.find("child line 8\n"), std::string::npos) << tail;
    size_t first = tail.find("[info] child line 9\n");
    size_t last = tail.find("[info] child line 40\n");
    ASSERT_NE(first, std::string::npos) << tail;
    ASSERT_NE(last, std::string::npos) << tail;
    EXPECT_LT(first, last);

    // The announcement gives the path relative to the data directory.
    const std::string announcement =
        "The previous run crashed: crashes/" + reports[0].filename().string();
    ChildRun next = RunChild(dir.Path(), "exit", dir / "next.log");
    ASSERT_TRUE(WIFEXITED(next.status)) << next.log;
    EXPECT_EQ(WEXITSTATUS(next.status), 0);
    EXPECT_NE(next.log.find(announcement), std::string::npos) << next.log;
    // Once announced it is not announced again; the report itself stays.
    ChildRun third = RunChild(dir.Path(), "exit", dir / "third.log");
    EXPECT_EQ(third.log.find("The previous run crashed"), std::string::npos) << third.log;
    EXPECT_TRUE(fs::exists(reports[0]));
}

// The mode becomes part of the test's name. GoogleTest allows only letters, digits and underscores
// there, so a mode with a dash would need another name.
INSTANTIATE_TEST_SUITE_P(Signals, CrashReporterTest,
                         ::testing::Values(CrashCase{"segv", SIGSEGV, "signal: 11 (SIGSEGV)\n"},
                                           CrashCase{"abort", SIGABRT, "signal: 6 (SIGABRT)\n"}),
                         [](const auto& param) { return std::string(param.param.mode); });

// The child sets its own SIGABRT handler before installing the reporter, and that handler leaves
// at once with 42. The exit code shows that it ran, and the finished report shows that the
// reporter had its turn first.
TEST(CrashReporter, AHandlerThatWasThereBeforeStillRunsAfterTheReport) {
    test::TempDir dir;
    ChildRun run = RunChild(dir.Path(), "handled-abort", dir / "run.log");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.log;
    EXPECT_EQ(WEXITSTATUS(run.status), 42);
    std::vector<fs::path> reports = Reports(dir.Path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(ReadFile(reports[0]).find("signal: 6 (SIGABRT)\n"), std::string::npos);
}

TEST(CrashReporter, AFolderThatCannotBeMadeIsLoggedAndTheRunGoesOn) {
    test::TempDir dir;
    // A plain file takes the folder's name, so the folder cannot be made. The temporary stream
    // closes at the end of the statement, before the child starts.
    std::ofstream(dir / "crashes") << "a file where the folder should be";
    ChildRun run = RunChild(dir.Path(), "exit", dir / "run.log");
    ASSERT_TRUE(WIFEXITED(run.status));
    // The child returns 1 when Install reports failure, so it ended by itself and not by a signal.
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_NE(run.log.find("Could not resolve all Firebase dependencies: cannot make"),
              std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("Crashalytics set up correctly"), std::string::npos);
}

TEST(CrashReporter, TheReportOfARecordedRunNamesItsReplay) {
    test::TempDir dir;
    ChildRun crashed = RunChild(dir.Path(), "replay-segv", dir / "crashed.log");
    ASSERT_TRUE(WIFSIGNALED(crashed.status)) << crashed.log;
    std::vector<fs::path> reports = Reports(dir.Path());
    ASSERT_EQ(reports.size(), 1u);
    std::string report = ReadFile(reports[0]);
    // The child builds the replay path from the data directory it was given, and the report must
    // show it in absolute form.
    const std::string line = "replay: " + fs::absolute(dir / "session.replay").string() + "\n";
    EXPECT_NE(report.find(line), std::string::npos) << report;
    // Named before the signal line, with the rest of what is known at start.
    EXPECT_LT(report.find(line), report.find("signal: "));
}

TEST(CrashReporter, ARunThatEndsWellLeavesNoReport) {
    test::TempDir dir;
    ChildRun run = RunChild(dir.Path(), "exit", dir / "run.log");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_TRUE(Reports(dir.Path()).empty());
    // Besides having no report, a run that ends normally must not leave an entry named pending.
    EXPECT_FALSE(fs::exists(dir / "crashes" / "pending"));
}

}  // namespace
}  // namespace klonky
