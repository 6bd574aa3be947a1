// The crash test's child: installs the crash reporter into the given data directory, logs
// numbered lines, and then dies of the named signal, or exits normally with "exit".
// "handled-abort" first sets a SIGABRT handler of its own that exits with 42, as a sanitizer
// or a library might have; "replay-segv" names a replay being recorded, then dies of SIGSEGV.
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/CrashReporter.h"

namespace {

// Out of line, so that the backtrace shows the frame the fault happened in. The page is
// unreadable rather than null, so that the undefined-behaviour checker lets the fault happen.
[[gnu::noinline]] void WriteToForbiddenPage() {
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) std::abort();
    *static_cast<volatile int*>(page) = 1;
}

extern "C" void OnEarlierAbort(int) {
    _exit(42);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace klonky;
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: crash_child DATA_DIR segv|abort|handled-abort|replay-segv|exit\n");
        return 2;
    }
    const bool handled = std::strcmp(argv[2], "handled-abort") == 0;
    if (handled) std::signal(SIGABRT, OnEarlierAbort);
    if (!CrashReporter::Install(argv[1], "9.8.7-test")) return 1;
    const bool replay = std::strcmp(argv[2], "replay-segv") == 0;
    if (replay) CrashReporter::NameReplay(std::string(argv[1]) + "/session.replay");
    for (int i = 1; i <= 40; ++i) Log::Info("child line " + std::to_string(i));
    if (replay || std::strcmp(argv[2], "segv") == 0) {
        WriteToForbiddenPage();
    } else if (handled || std::strcmp(argv[2], "abort") == 0) {
        std::abort();
    }
    return 0;
}
