#include <gtest/gtest.h>

#include "host/realtime/real_time_pacer.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;

TEST(RealTimePacer, SpeedScalesVirtualTimeToRealTime) {
    struct Case {
        double speed;
        std::int64_t expectedWait;
    };
    // 100 ms of virtual time drawn in 10 ms of real time.
    for (const auto& c : {Case{1, 90 * kMs}, Case{2, 40 * kMs}, Case{0.5, 190 * kMs}, Case{0, 0}}) {
        host::RealTimePacer pacer(c.speed);
        pacer.restart(1000 * kMs, 500 * kMs);
        EXPECT_EQ(pacer.waitNs(1010 * kMs, 600 * kMs), c.expectedWait) << "speed " << c.speed;
    }
}

TEST(RealTimePacer, RestartForgetsTheTimeSpentWaitingForAKey) {
    host::RealTimePacer pacer(1);
    pacer.restart(0, 0);
    // The program waited 5 s for a key; then draws 50 ms.
    pacer.restart(5000 * kMs, 1 * kMs);
    EXPECT_EQ(pacer.waitNs(5000 * kMs, 51 * kMs), 50 * kMs);
}

TEST(RealTimePacer, SmallLagIsMadeUpLargeLagIsForgotten) {
    host::RealTimePacer pacer(1);
    pacer.restart(0, 0);
    // 30 ms late: no wait, and the next 20 ms of virtual time are not waited for either.
    EXPECT_EQ(pacer.waitNs(130 * kMs, 100 * kMs), 0);
    EXPECT_EQ(pacer.waitNs(130 * kMs, 120 * kMs), 0);
    EXPECT_EQ(pacer.waitNs(130 * kMs, 140 * kMs), 10 * kMs);

    // A stall of a second: forgotten, the animation goes on at its pace
    // instead of rushing to catch up.
    EXPECT_EQ(pacer.waitNs(1140 * kMs, 140 * kMs), 0);
    EXPECT_EQ(pacer.waitNs(1140 * kMs, 160 * kMs), 20 * kMs);
}

}  // namespace
