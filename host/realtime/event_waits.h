// How long the window sleeps in its event wait: the wait ends at once when an
// event arrives. While the program draws it never lasts less than a
// millisecond, so that a wait for a moment just ahead does not spin; while
// nothing is drawn it lasts until the next moment something is due (a
// notice's end, the last picture's), or until an event when nothing is.
#pragma once

#include <cstdint>
#include <optional>

namespace host {

// The sleep while no wake-up can come from a signal: the signal's flag is
// then looked at this often.
inline constexpr int kSignalLookMs = 250;

// While the program draws, with `waitNs` until real time catches up with
// virtual time and `untilPresentNs` until the next present is due: the sleep
// until the sooner of the two; none when less than a millisecond is left to wait.
std::optional<int> paceWaitMs(std::int64_t waitNs, std::int64_t untilPresentNs);

// The sooner of two real times something is due at, where 0 stands for none.
std::int64_t soonerDueNs(std::int64_t a, std::int64_t b);

// While nothing is drawn, at real time `nowNs`: the sleep in whole
// milliseconds that reaches `dueNs` (never ends before it), 0 when it is
// here or past; none, a sleep until an event, when `dueNs` is 0.
std::optional<int> untilDueMs(std::int64_t nowNs, std::int64_t dueNs);

}  // namespace host
