// The program's stop (SIGTERM, SIGINT, SIGHUP; the console's Ctrl+C on
// Windows) as the writes see it: a write to a stream that is waiting for room
// (a pipe nobody reads) gives up once the stop has come, instead of holding
// the program until a reader comes; a write to a file on a disk, which never
// waits so, is finished. The stop's handler sets it (host/headless/stop_signals.h).
#pragma once

namespace host {

// Safe in a signal handler and in another thread.
void stopWaitingWrites();
// Writes wait for room again (a new run's stop signals).
void letWritesWait();
bool writesStopped();

// The reason of a write that gave up so.
inline constexpr const char* kStoppedWriteReason = "the program was stopped before it was all written";

}  // namespace host
