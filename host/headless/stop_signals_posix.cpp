#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/files/write_stop.h"
#include "host/headless/stop_signals.h"

namespace host {

namespace {

// What a signal handler may touch is a flag of this type, and nothing that
// lives in an object; so this one flag is the process's, and so is the
// descriptor it wakes a waiting thread through.
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t stopWakeFd = -1;

// write() is safe in a handler; errno is the interrupted code's.
void requestStop(int) {
    stopRequested = 1;
    stopWaitingWrites();
    const int fd = stopWakeFd;
    if (fd < 0) return;
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(fd, "!", 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(bool keepIgnored, int wakeFd) {
    stopRequested = 0;
    letWritesWait();
    stopWakeFd = wakeFd;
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
    stopWakeFd = -1;
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::arrived() const { return stopRequested != 0; }

}  // namespace host
