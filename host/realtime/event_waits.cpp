/*
 * Turns nanosecond times into the int milliseconds of an event wait, rounding down while the
 * program draws and up while it is idle.
 */
#include "host/realtime/event_waits.h"

#include <algorithm>
#include <limits>

namespace host {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;

int clampedMs(std::int64_t ms) { return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max())); }

}  // namespace

std::optional<int> paceWaitMs(std::int64_t waitNs, std::int64_t untilPresentNs) {
    if (waitNs < kNsPerMs) return std::nullopt;
    // A present already overdue still gives 1 ms; 2.7 ms gives 2, and the remainder is left to the
    // next call.
    return clampedMs(std::max(std::min(waitNs, untilPresentNs), kNsPerMs) / kNsPerMs);
}

std::int64_t soonerDueNs(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return std::max(a, b);
    return std::min(a, b);
}

std::optional<int> untilDueMs(std::int64_t nowNs, std::int64_t dueNs) {
    if (dueNs == 0) return std::nullopt;
    if (dueNs <= nowNs) return 0;
    const std::int64_t leftNs = dueNs - nowNs;
    // Rounded up so as not to wake early: 1.2 ms left sleeps 2.
    return clampedMs(leftNs / kNsPerMs + (leftNs % kNsPerMs != 0 ? 1 : 0));
}

}  // namespace host
