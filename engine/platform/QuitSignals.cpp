/*
 * Keeps the latest quit signal's number in a flag that the frame loop polls; the handler also
 * restores that signal's default action.
 */
#include "engine/platform/QuitSignals.h"

#include <csignal>

namespace klonky {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) {
    received = signal;
    std::signal(signal, SIG_DFL);
}

}  // namespace

void QuitSignals::Install() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

int QuitSignals::Received() {
    return received;
}

}  // namespace klonky
