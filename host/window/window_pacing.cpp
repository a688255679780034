/*
 * Holds the drawing program to real time: keepPace polls events, presents the picture when due,
 * and sleeps in the event wait until no more sleep is called for.
 */
#include "host/window/window_pacing.h"

#include "host/realtime/event_waits.h"
#include "host/window/real_now.h"

namespace host {

namespace {

// Events are looked at this often while the program draws.
constexpr std::int64_t kEventPollIntervalNs = 5'000'000;

}  // namespace

WindowPacing::WindowPacing(double speed, Presenter& picture, EventPump& events, std::int64_t virtualNs)
    : pacer_(speed), picture_(picture), events_(events) {
    // Counts from the last event poll, so real time spent since then is part of the pace.
    pacer_.restart(events_.lastPollNs(), virtualNs);
}

void WindowPacing::restart(std::int64_t virtualNs) { pacer_.restart(realNowNs(), virtualNs); }

void WindowPacing::keepPace(std::int64_t virtualNs) {
    std::int64_t now = realNowNs();
    if (now - events_.lastPollNs() >= kEventPollIntervalNs) events_.handlePending();
    for (;;) {
        if (picture_.due(now)) picture_.presentIfChanged();
        const auto sleepMs = paceWaitMs(pacer_.waitNs(now, virtualNs), picture_.untilDueNs(now));
        if (!sleepMs) return;
        events_.waitForEvents(*sleepMs);
        // Time has passed in the wait, so the picture's due time and the remaining sleep are both
        // worked out again.
        now = realNowNs();
    }
}

}  // namespace host
