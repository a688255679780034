#include "host/files/write_stop.h"

#include <atomic>

namespace host {

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> stopped{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void stopWaitingWrites() { stopped.store(true); }

void letWritesWait() { stopped.store(false); }

bool writesStopped() { return stopped.load(); }

}  // namespace host
