/*
 * Starts a helper program with one address as its argument and leaves a detached thread to wait
 * for it. Open checks the address, spawns the child and counts it in running; Reap collects the
 * exit status and counts it out again, which is what WaitForAll sleeps on.
 */
#include "engine/platform/ExternalOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace klonky::ExternalOpener {
namespace {

std::mutex mutex;
std::condition_variable allDone;
int running = 0;

bool Acceptable(std::string_view address) {
    if (address.empty() || address.front() == '-') return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61 and look like
    // a control character.
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

void Reap(pid_t child, std::string program) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Log::Warning("The opener " + program + " ended with status " + std::to_string(status));
    std::lock_guard lock(mutex);
    --running;
    allDone.notify_all();
}

}  // namespace

std::string Program() {
    const char* chosen = std::getenv(PROGRAM_VARIABLE);
    return chosen && *chosen ? chosen : DEFAULT_PROGRAM;
}

bool Open(std::string_view address) {
    if (!Acceptable(address)) {
        Log::Error("Not opening the address \"" + std::string(address) +
                   "\": it is empty, starts with '-' or holds control characters");
        return false;
    }
    std::string program = Program();
    std::string argument(address);
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (error != 0) {
        Log::Error("Cannot start " + program + " to open " + argument + ": " +
                   std::strerror(error));
        return false;
    }
    Log::Info("Opening " + argument + " with " + program);
    {
        std::lock_guard lock(mutex);
        // Counted before the thread starts, so Reap cannot take the count below zero and
        // WaitForAll sees the child as soon as Open returns.
        ++running;
    }
    std::thread(Reap, child, program).detach();
    return true;
}

void WaitForAll() {
    std::unique_lock lock(mutex);
    allDone.wait(lock, [] { return running == 0; });
}

}  // namespace klonky::ExternalOpener
