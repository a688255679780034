#include <io.h>
#include <windows.h>

#include <atomic>

#include "host/headless/stop_signals.h"

namespace host {

namespace {

// The console's handler runs in a thread of its own, which reaches no
// object: the flag and the descriptor are the process's.
std::atomic<bool> stopRequested{false};
std::atomic<int> stopWakeFd{-1};

bool endsTheProcess(DWORD event) {
    return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

BOOL WINAPI requestStop(DWORD event) {
    stopRequested = true;
    if (const int fd = stopWakeFd; fd >= 0) {
        [[maybe_unused]] const int written = ::_write(fd, "!", 1);
    }
    // The process ends when this returns: it ends sooner by the run's own
    // end, which ends this thread too.
    if (endsTheProcess(event)) ::Sleep(INFINITE);
    return TRUE;
}

}  // namespace

// A program started with Ctrl+C ignored is never told of it: what is ignored stays so.
StopSignals::StopSignals(bool, int wakeFd) {
    stopRequested = false;
    stopWakeFd = wakeFd;
    ::SetConsoleCtrlHandler(requestStop, TRUE);
}

StopSignals::~StopSignals() {
    ::SetConsoleCtrlHandler(requestStop, FALSE);
    stopWakeFd = -1;
}

bool StopSignals::arrived() const { return stopRequested; }

}  // namespace host
