#include "host/headless/stop_signals.h"

#include <csignal>

namespace host {

namespace {

// What a signal handler may touch is a flag of this type, and nothing that
// lives in an object; so this one flag is the process's.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

}  // namespace

StopSignals::StopSignals(bool keepIgnored) {
    stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a write blocked on a FIFO nobody reads returns, and the run ends.
    action.sa_flags = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        if (keepIgnored && previous_[i].sa_handler == SIG_IGN) continue;
        ::sigaction(kSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::arrived() const { return stopRequested != 0; }

}  // namespace host
