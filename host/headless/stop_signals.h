// SIGTERM, SIGINT and SIGHUP during a headless run: caught while this lives,
// so that the run ends at its next key, after the file it is writing is
// complete, instead of in the middle of a write; a write to a stream that
// waits for room (a pipe nobody reads) gives up instead (host/files/write_stop.h).
// (The window's event pump asks it too, at each look at the events, and is
// woken by a byte the signal writes.) The signals' earlier handling comes
// back when it goes.
//
// On Windows the same stop comes from the console: Ctrl+C, Ctrl+Break, and
// the console's closing, the user's logging off and the system's shutting
// down (SetConsoleCtrlHandler). For the last three Windows ends the process
// once the handler returns, so the handler waits for the run to end first
// (as long as Windows lets it). Another program may ask for the same stop
// (requestStopOf): the command passes its console's events on to the window
// program so, where a console does not reach both (Wine's SIGINT).
#pragma once

#ifndef _WIN32
#include <signal.h>

#include <array>
#endif

namespace host {

class StopSignals {
public:
    // `keepIgnored`: a signal the program was started with ignored (nohup's
    // SIGHUP, a background job's SIGINT) stays ignored. `wakeFd`, if not -1:
    // a descriptor (a pipe's end that never blocks) each signal writes a byte to.
    explicit StopSignals(bool keepIgnored = false, int wakeFd = -1);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one of the signals has come since this was made.
    bool arrived() const;

private:
#ifdef _WIN32
    void* stopEvent_ = nullptr;  // the event requestStopOf sets, and the wait on it
    void* stopWait_ = nullptr;
#else
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, kSignals.size()> previous_{};
#endif
};

#ifdef _WIN32
// Asks the program of process `processId` for the stop its console's events
// would bring; false when it is not listening for one.
bool requestStopOf(unsigned long processId);
#endif

}  // namespace host
