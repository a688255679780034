#include <io.h>
#include <windows.h>

#include <atomic>
#include <string>

#include "host/files/write_stop.h"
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

void stopAndWake() {
    stopRequested = true;
    stopWaitingWrites();
    if (const int fd = stopWakeFd; fd >= 0) {
        [[maybe_unused]] const int written = ::_write(fd, "!", 1);
    }
}

BOOL WINAPI requestStop(DWORD event) {
    stopAndWake();
    // The process ends when this returns: it ends sooner by the run's own
    // end, which ends this thread too.
    if (endsTheProcess(event)) ::Sleep(INFINITE);
    return TRUE;
}

// Another program's request, in a thread of the system's pool.
void CALLBACK requestedByAnother(void*, BOOLEAN) { stopAndWake(); }

// The event's name: the process's own, in this session.
std::wstring stopEventName(unsigned long processId) {
    return L"Local\\surface-tension-stop-" + std::to_wstring(processId);
}

}  // namespace

// A program started with Ctrl+C ignored is never told of it: what is ignored stays so.
StopSignals::StopSignals(bool, int wakeFd) {
    stopRequested = false;
    letWritesWait();
    stopWakeFd = wakeFd;
    ::SetConsoleCtrlHandler(requestStop, TRUE);
    stopEvent_ = ::CreateEventW(nullptr, FALSE, FALSE, stopEventName(::GetCurrentProcessId()).c_str());
    HANDLE wait = nullptr;
    if (stopEvent_ &&
        ::RegisterWaitForSingleObject(&wait, stopEvent_, requestedByAnother, nullptr, INFINITE, WT_EXECUTEDEFAULT))
        stopWait_ = wait;
}

StopSignals::~StopSignals() {
    ::SetConsoleCtrlHandler(requestStop, FALSE);
    // Once no request is being handled any more.
    if (stopWait_) ::UnregisterWaitEx(stopWait_, INVALID_HANDLE_VALUE);
    if (stopEvent_) ::CloseHandle(stopEvent_);
    stopWakeFd = -1;
}

bool StopSignals::arrived() const { return stopRequested; }

bool requestStopOf(unsigned long processId) {
    const HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, stopEventName(processId).c_str());
    if (!event) return false;
    const bool set = ::SetEvent(event);
    ::CloseHandle(event);
    return set;
}

}  // namespace host
