#include "host/window/signal_wakeup.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#else
#include <signal.h>
#endif

#include <cerrno>
#include <system_error>

namespace host {

namespace {

// Until the pipe's write end is closed: each byte read pushes one event, to
// which the event pump answers by looking at the signals' flag.
void watchPipe(int readFd) {
    for (;;) {
        char byte = 0;
        const auto got = ::read(readFd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got != 1) return;
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
}

#ifndef _WIN32
sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
    return set;
}
#endif

// A pipe whose write end never blocks the handler (a burst of signals fills
// it at most); false when none can be made. Windows' console handler is a
// thread of its own, which may wait: its pipe is an ordinary one.
bool makePipe(int& readFd, int& writeFd) {
    int fds[2] = {-1, -1};
#ifdef _WIN32
    constexpr unsigned kPipeBytes = 256;
    if (::_pipe(fds, kPipeBytes, _O_BINARY | _O_NOINHERIT) != 0) return false;
    readFd = fds[0];
    writeFd = fds[1];
#else
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readFd = fds[0];
    writeFd = fds[1];
    if (::fcntl(writeFd, F_SETFL, O_NONBLOCK) != 0) return false;
#endif
    return true;
}

}  // namespace

SignalWakeup::SignalWakeup() {
    if (!makePipe(readFd_, writeFd_)) {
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
// (Windows has no signals to block.)
void SignalWakeup::startWatcher() {
#ifndef _WIN32
    const sigset_t blocked = stopSignalSet();
    sigset_t previous;
    if (::pthread_sigmask(SIG_BLOCK, &blocked, &previous) != 0) return;
#endif
    try {
        watcher_ = std::thread(watchPipe, readFd_);
    } catch (const std::system_error&) {
    }
#ifndef _WIN32
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
#endif
}

void SignalWakeup::closePipe() {
    if (readFd_ >= 0) ::close(readFd_);
    if (writeFd_ >= 0) ::close(writeFd_);
    readFd_ = writeFd_ = -1;
}

}  // namespace host
