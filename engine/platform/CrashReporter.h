#pragma once
// Writes a report when the game dies of a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
// SIGILL): the version, the signal, a backtrace and the last log lines, as a file in the
// data directory's crashes/ folder. The next start names the report in its log.
// Everything the handler needs is made at install, so that it only writes and hands the signal on.
#include <filesystem>
#include <string_view>

namespace klonky {

class CrashReporter {
  public:
    // Logs the reports that earlier runs left unannounced, then installs the handler once per
    // process. Returns false, with the problem logged, if the folder cannot be made.
    static bool Install(const std::filesystem::path& dataDir, std::string_view version);
    // Reports from now on name the replay being recorded, so the crash can be played again.
    static void NameReplay(const std::filesystem::path& replayFile);
};

}  // namespace klonky
