/*
 * Checks how times in nanoseconds become sleeps in whole milliseconds, and how two due times are
 * merged into one. Each test runs a table of named cases through a single function. The two sleeps
 * round in opposite directions: paceWaitMs drops a part of a millisecond, untilDueMs counts it as
 * a whole one. For due times 0 means that nothing is due, while an empty result means no timed
 * sleep at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "host/realtime/event_waits.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;
// About 9.2e12 milliseconds, far more than an int holds, so the results must be capped and not
// merely cast.
constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max();

TEST(EventWaits, WhileDrawingTheSleepEndsAtTheSoonerOfCatchingUpAndThePresent) {
    struct Case {
        const char* what;
        std::int64_t waitNs;
        std::int64_t untilPresentNs;
        std::optional<int> expectedMs;
    };
    // The wait is tested first: under one millisecond there is no sleep, whatever the present
    // says. Otherwise the smaller time counts, but at least 1 ms: 40 ms against a present 30 ms
    // overdue gives 1.
    const Case cases[] = {
        {"nothing to wait for", 0, 10 * kMs, std::nullopt},
        {"less than a millisecond to wait", kMs - 1, 10 * kMs, std::nullopt},
        {"a millisecond to wait", kMs, 10 * kMs, 1},
        {"caught up before the present", 7 * kMs, 16 * kMs, 7},
        {"the present before catching up", 40 * kMs, 16 * kMs, 16},
        {"parts of a millisecond are not slept", 7 * kMs + kMs / 2, 16 * kMs, 7},
        {"the present due now still sleeps a millisecond", 40 * kMs, 0, 1},
        {"the present overdue still sleeps a millisecond", 40 * kMs, -30 * kMs, 1},
        {"a wait too long to count ends at the present", kLongest, 16 * kMs, 16},
        {"neither ever due: the longest sleep an int holds", kLongest, kLongest, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(host::paceWaitMs(c.waitNs, c.untilPresentNs), c.expectedMs) << c.what;
}

TEST(EventWaits, WhileNothingIsDrawnTheSleepReachesTheNextDueTimeOrLastsUntilAnEvent) {
    // Large enough that the case 5000 ms in the past stays above 0, which would read as nothing
    // due.
    constexpr std::int64_t now = 1'000'000 * kMs;
    struct Case {
        const char* what;
        std::int64_t dueNs;
        std::optional<int> expectedMs;
    };
    // Rounding down would turn now + 1 into a sleep of 0 and wake before the due time. A result of
    // 0, already due, must stay distinct from the empty one, which waits for an event.
    const Case cases[] = {
        {"nothing due: until an event", 0, std::nullopt},
        {"due now", now, 0},
        {"due long ago", now - 5000 * kMs, 0},
        {"a nanosecond ahead sleeps a whole millisecond", now + 1, 1},
        {"a whole number of milliseconds ahead", now + 10 * kMs, 10},
        {"a part of a millisecond is slept whole", now + 10 * kMs + 1, 11},
        {"a notice's three seconds, in one sleep", now + 3000 * kMs, 3000},
        {"too far ahead to count: the longest sleep an int holds", kLongest, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(host::untilDueMs(now, c.dueNs), c.expectedMs) << c.what;
}

TEST(EventWaits, TheSoonerDueTimeIsTakenAndNoneGivesWayToAny) {
    struct Case {
        const char* what;
        std::int64_t a;
        std::int64_t b;
        std::int64_t expected;
    };
    // A plain minimum would fail here: for 0 and 7 ms it gives 0, nothing due, and the one real
    // due time would be lost.
    const Case cases[] = {
        {"neither due", 0, 0, 0},
        {"only the first", 7 * kMs, 0, 7 * kMs},
        {"only the second", 0, 7 * kMs, 7 * kMs},
        {"the first sooner", 3 * kMs, 9 * kMs, 3 * kMs},
        {"the second sooner", 9 * kMs, 3 * kMs, 3 * kMs},
        {"the same moment", 5 * kMs, 5 * kMs, 5 * kMs},
    };
    for (const auto& c : cases) EXPECT_EQ(host::soonerDueNs(c.a, c.b), c.expected) << c.what;
}

}  // namespace
