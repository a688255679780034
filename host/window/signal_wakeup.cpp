#include "host/window/signal_wakeup.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace host {

namespace {

// Until the pipe's write end is closed: each byte read pushes one event, to
// which the event pump answers by looking at the signals' flag.
void watchPipe(int readFd) {
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(readFd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1) return;
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
}

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
    return set;
}

}  // namespace

SignalWakeup::SignalWakeup() {
    int fds[2] = {-1, -1};
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    readFd_ = fds[0];
    writeFd_ = fds[1];
    // A burst of signals fills the pipe at most; the handler never waits.
    if (::fcntl(writeFd_, F_SETFL, O_NONBLOCK) != 0) {
        closePipe();
        return;
    }
    startWatcher();
    if (!working()) closePipe();
}

SignalWakeup::~SignalWakeup() {
    if (!working()) return;
    // The end of the file ends the watcher.
    ::close(writeFd_);
    writeFd_ = -1;
    watcher_.join();
    closePipe();
}

// The thread is started with the stop signals blocked, which it keeps.
void SignalWakeup::startWatcher() {
    const sigset_t blocked = stopSignalSet();
    sigset_t previous;
    if (::pthread_sigmask(SIG_BLOCK, &blocked, &previous) != 0) return;
    try {
        watcher_ = std::thread(watchPipe, readFd_);
    } catch (const std::system_error&) {
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void SignalWakeup::closePipe() {
    if (readFd_ >= 0) ::close(readFd_);
    if (writeFd_ >= 0) ::close(writeFd_);
    readFd_ = writeFd_ = -1;
}

}  // namespace host
