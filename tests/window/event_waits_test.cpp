#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "host/realtime/event_waits.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max();

TEST(EventWaits, WhileDrawingTheSleepEndsAtTheSoonerOfCatchingUpAndThePresent) {
    struct Case {
        const char* what;
        std::int64_t waitNs;
        std::int64_t untilPresentNs;
        std::optional<int> expectedMs;
    };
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

TEST(EventWaits, TheLastPictureIsHeldInSlicesUntilItsTimeIsOver) {
    struct Case {
        const char* what;
        std::int64_t leftNs;
        std::optional<int> expectedMs;
    };
    const Case cases[] = {
        {"its time is over", 0, std::nullopt},
        {"its time was over long ago", -5000 * kMs, std::nullopt},
        {"a nanosecond left sleeps a millisecond", 1, 1},
        {"the sleep reaches past the end", 10 * kMs, 11},
        {"a part of a millisecond is slept whole", 10 * kMs + 1, 11},
        {"just within one slice", (host::kKeyWaitSliceMs - 1) * kMs - 1, host::kKeyWaitSliceMs - 1},
        {"longer than a slice", 3000 * kMs, host::kKeyWaitSliceMs},
        {"a time too long to count", kLongest, host::kKeyWaitSliceMs},
    };
    for (const auto& c : cases) EXPECT_EQ(host::holdWaitMs(c.leftNs), c.expectedMs) << c.what;
}

}  // namespace
