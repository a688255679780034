// How long the window sleeps in its event wait: the wait ends at once when an
// event arrives, and never lasts less than a millisecond, so that a wait
// for a moment just ahead does not spin.
#pragma once

#include <cstdint>
#include <optional>

namespace host {

// The longest sleep in the event wait while the program waits for a key.
inline constexpr int kKeyWaitSliceMs = 250;

// While the program draws, with `waitNs` until real time catches up with
// virtual time and `untilPresentNs` until the next present is due: the sleep
// until the sooner of the two; none when less than a millisecond is left to wait.
std::optional<int> paceWaitMs(std::int64_t waitNs, std::int64_t untilPresentNs);

// While the last picture stays, with `leftNs` of its time left: the sleep, a
// slice at most, that reaches its end; none when its time is over.
std::optional<int> holdWaitMs(std::int64_t leftNs);

}  // namespace host
