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
    return clampedMs(std::max(std::min(waitNs, untilPresentNs), kNsPerMs) / kNsPerMs);
}

std::optional<int> holdWaitMs(std::int64_t leftNs) {
    if (leftNs <= 0) return std::nullopt;
    return static_cast<int>(std::min<std::int64_t>(leftNs / kNsPerMs + 1, kKeyWaitSliceMs));
}

}  // namespace host
