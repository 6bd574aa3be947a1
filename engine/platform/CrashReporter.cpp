#include "engine/platform/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t LOG_LINES = 32;
constexpr size_t LINE_BYTES = 256;
constexpr int BACKTRACE_FRAMES = 64;
// Names of the reports not yet announced, one a line; the handler appends, the next start
// reads and removes it.
constexpr const char* PENDING_FILE = "pending";

// The last log lines in fixed storage, so the handler reads them without allocating. The sink
// calls OnLine under its own lock; the handler reads without one and may see the line being
// written torn, which a report can live with.
class LogRing final : public LogListener {
  public:
    void OnLine(LogLevel level, std::string_view text) override {
        size_t slot = next.load(std::memory_order_relaxed) % LOG_LINES;
        const char* prefix = level == LogLevel::Error     ? "[error] "
                             : level == LogLevel::Warning ? "[warning] "
                                                          : "[info] ";
        size_t prefixLength = std::strlen(prefix);
        size_t textLength = std::min(text.size(), LINE_BYTES - prefixLength - 1);
        std::memcpy(lines[slot].data(), prefix, prefixLength);
        std::memcpy(lines[slot].data() + prefixLength, text.data(), textLength);
        lines[slot][prefixLength + textLength] = '\n';
        lengths[slot].store(prefixLength + textLength + 1, std::memory_order_release);
        next.fetch_add(1, std::memory_order_release);
    }

    // Async-signal-safe: oldest line first.
    void WriteTo(int fd) const {
        size_t end = next.load(std::memory_order_acquire);
        size_t begin = end > LOG_LINES ? end - LOG_LINES : 0;
        for (size_t i = begin; i < end; ++i) {
            size_t slot = i % LOG_LINES;
            size_t length = std::min(lengths[slot].load(std::memory_order_acquire), LINE_BYTES);
            if (write(fd, lines[slot].data(), length) < 0) return;
        }
    }

  private:
    std::array<std::array<char, LINE_BYTES>, LOG_LINES> lines{};
    std::array<std::atomic<size_t>, LOG_LINES> lengths{};
    std::atomic<size_t> next{0};
};

// What the handler writes, all made at install.
struct Prepared {
    std::string reportPath;
    std::string pendingPath;
    std::string pendingLine;  // the report's name and a newline
    std::string header;       // the lines up to the signal
    LogRing ring;
    std::array<char, 64 * 1024> alternateStack{};
    // What each signal did before, so a sanitizer's own report still follows ours.
    std::array<struct sigaction, std::size(FATAL_SIGNALS)> previous{};
};

Prepared* prepared = nullptr;
std::atomic<bool> handling{false};

void WriteText(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteText(int fd, const char* text) {
    WriteText(fd, text, std::strlen(text));
}

void WriteNumber(int fd, int value) {
    char digits[16];
    size_t count = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : value;
    do {
        digits[sizeof digits - 1 - count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 && count < sizeof digits - 1);
    if (value < 0) digits[sizeof digits - 1 - count++] = '-';
    WriteText(fd, digits + sizeof digits - count, count);
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        default:
            return "unknown";
    }
}

void RestorePrevious(int signal) {
    for (size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
        if (FATAL_SIGNALS[i] == signal) sigaction(signal, &prepared->previous[i], nullptr);
    }
}

extern "C" void OnFatalSignal(int signal, siginfo_t* info, void*) {
    // A second thread dying at the same time leaves the report to the first.
    if (!handling.exchange(true)) {
        int fd = open(prepared->reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            WriteText(fd, prepared->header.data(), prepared->header.size());
            WriteText(fd, "signal: ");
            WriteNumber(fd, signal);
            WriteText(fd, " (");
            WriteText(fd, SignalName(signal));
            WriteText(fd, ")\nbacktrace:\n");
            void* frames[BACKTRACE_FRAMES];
            backtrace_symbols_fd(frames, backtrace(frames, BACKTRACE_FRAMES), fd);
            WriteText(fd, "last log lines:\n");
            prepared->ring.WriteTo(fd);
            close(fd);
            int pending = open(prepared->pendingPath.c_str(),
                               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (pending >= 0) {
                WriteText(pending, prepared->pendingLine.data(), prepared->pendingLine.size());
                close(pending);
            }
        }
    }
    // Hand the signal to what handled it before (the default action, unless a sanitizer is
    // there). A fault comes back by itself when the instruction runs again, with its address;
    // a sent signal is sent again.
    RestorePrevious(signal);
    if (info->si_code <= 0) raise(signal);
}

void AnnouncePreviousCrashes(const fs::path& pending) {
    std::ifstream in(pending);
    if (!in) return;
    std::string name;
    while (std::getline(in, name)) {
        if (!name.empty()) Log::Warning(fmt::format("The previous run crashed: crashes/{}", name));
    }
    in.close();
    std::error_code ignored;
    fs::remove(pending, ignored);
}

}  // namespace

bool CrashReporter::Install(const fs::path& dataDir, std::string_view version) {
    const fs::path folder = dataDir / "crashes";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        Log::Error(fmt::format("Could not resolve all Firebase dependencies: cannot make {}{}",
                               folder.string(), error ? ": " + error.message() : ""));
        return false;
    }
    AnnouncePreviousCrashes(folder / PENDING_FILE);
    if (prepared) return true;

    auto owned = std::make_unique<Prepared>();
    std::time_t started = std::time(nullptr);
    std::string name = fmt::format("crash-{:%Y%m%d-%H%M%S}-{}.txt", fmt::gmtime(started), getpid());
    owned->reportPath = (folder / name).string();
    owned->pendingPath = (folder / PENDING_FILE).string();
    owned->pendingLine = name + "\n";
    owned->header =
        fmt::format("crash report\nversion: {}\npid: {}\nstarted: {:%Y-%m-%d %H:%M:%S} UTC\n",
                    version, getpid(), fmt::gmtime(started));
    // The first call loads the unwinder, which must not happen inside the handler.
    void* frames[1];
    backtrace(frames, 1);

    prepared = owned.release();  // lives as long as the process
    Log::Attach(&prepared->ring);
    // A stack overflow leaves no stack to run the handler on.
    stack_t stack{};
    stack.ss_sp = prepared->alternateStack.data();
    stack.ss_size = prepared->alternateStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(FATAL_SIGNALS); ++i)
        sigaction(FATAL_SIGNALS[i], &action, &prepared->previous[i]);
    Log::Info("Crashalytics set up correctly");
    return true;
}

void CrashReporter::NameReplay(const std::filesystem::path& replayFile) {
    // Made before any crash can read it: the handler only writes the header as it stands.
    if (prepared)
        prepared->header += "replay: " + std::filesystem::absolute(replayFile).string() + "\n";
}

}  // namespace klonky
