// Wakes the window's event wait when a stop signal comes. A signal handler
// may do next to nothing: it writes a byte into a pipe, and a small thread
// blocked on the pipe's other end pushes an SDL event, which ends any
// SDL_WaitEvent at once. The thread keeps the stop signals blocked, so they
// still interrupt what the window's own thread is doing.
#pragma once

#include <thread>

namespace host {

class SignalWakeup {
public:
    SignalWakeup();
    ~SignalWakeup();
    SignalWakeup(const SignalWakeup&) = delete;
    SignalWakeup& operator=(const SignalWakeup&) = delete;

    // The descriptor the handler writes to (it never blocks); -1 when no pipe
    // or thread could be made, and nothing wakes the wait.
    int signalFd() const { return working() ? writeFd_ : -1; }
    bool working() const { return watcher_.joinable(); }

private:
    void startWatcher();
    void closePipe();

    int readFd_ = -1;
    int writeFd_ = -1;
    std::thread watcher_;
};

}  // namespace host
