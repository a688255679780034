// At speed 1 the animations take about as long as on the classroom machine:
// the cost table is checked against the work each animation does.
#include <gtest/gtest.h>

#include <array>

#include "display/machine.h"

namespace {

// Measures on the machine's own clock. The subtraction is done in integers, so a large clock
// reading loses no nanoseconds when it becomes a double.
double secondsSince(const display::Machine& m, std::int64_t startNs) {
    return static_cast<double>(m.clock.nowNs() - startNs) / 1e9;
}

// The sponge's seven phases: steps and pause counts (24,850 in all); the
// first phase fills its trail a second time after each pause.
struct SpongePhase {
    int steps;
    // Counts handed to busyDelay after each step, not for the phase as a whole: the first phase
    // pauses 53 x 100 = 5300 counts.
    int pause;
    bool secondTrailFill;
};
// Steps times pause, phase by phase: 5300 + 5050 + 1400 + 5250 + 1600 + 3750 + 2500 = 24,850.
constexpr std::array<SpongePhase, 7> kSpongePhases = {{
    {53, 100, true}, {101, 50, false}, {14, 100, false}, {75, 70, false},
    {16, 100, false}, {75, 50, false}, {25, 100, false},
}};

// The sponge does not travel here. Each step repeats the trail, the clearing, the block and the
// pause at one spot, in the sizes noted beside the calls.
TEST(PacingCalibration, SpongeWipeTakesAboutSixSeconds) {
    display::Machine m;
    m.display.setGraphicsMode();
    display::PixelBlock sponge(904);
    m.display.captureBlock(80, 140, 126, 156, sponge);  // 47 x 17
    const auto start = m.clock.nowNs();
    float counter = 0;
    int counts = 0;
    for (const auto& phase : kSpongePhases) {
        for (int i = 0; i < phase.steps; ++i) {
            m.display.fillBox(100, 100, 148, 120, 8);  // the trail, 49 x 21 at most
            m.display.fillBox(100, 100, 146, 116, 0);  // the clearing, 47 x 17
            m.display.putBlock(100, 100, sponge);
            m.busyDelay(counter, phase.pause);
            if (phase.secondTrailFill) m.display.fillBox(100, 116, 146, 116, 8);
            counts += phase.pause;
        }
    }
    // Catches a slip in the phase table as a wrong count, before it can show up as a puzzling
    // change in the time.
    ASSERT_EQ(counts, 24850);
    const double wipe = secondsSince(m, start);
    EXPECT_GT(wipe, 5.5);
    EXPECT_LT(wipe, 6.5);
}

TEST(PacingCalibration, WeightDescentTakesAboutOneAndAHalfSeconds) {
    display::Machine m;
    m.display.setGraphicsMode();
    const auto start = m.clock.nowNs();
    float counter = 0;
    // Both ends are included, so there are 61 steps, each with five short lines and 100 counts:
    // 6100 counts in all.
    for (int y = 190; y <= 250; ++y) {
        const float fy = static_cast<float>(y);
        m.busyDelay(counter, 100);
        m.display.drawLine(320, fy, 340, fy, 9);
        m.display.drawLine(320, fy - 20, 340, fy - 20, 0);
        m.display.drawLine(328, fy - 21, 332, fy - 21, 6);
        m.display.drawLine(328, fy - 22, 329, fy - 22, 0);
        m.display.drawLine(331, fy - 22, 333, fy - 22, 0);
    }
    const double descent = secondsSince(m, start);
    EXPECT_GT(descent, 1.35);
    EXPECT_LT(descent, 1.65);
}

TEST(PacingCalibration, PullTakesAboutThreeSecondsAndTheTearOffPauseAboutPointEight) {
    display::Machine m;
    m.display.setGraphicsMode();
    float counter = 0;
    auto start = m.clock.nowNs();
    // 51 steps of 300 counts make 15,300, and each step also plots two points and draws a circle
    // and then its erasure.
    for (int k = 120; k >= 70; --k) {
        const float fk = static_cast<float>(k);
        m.display.plot(360, fk - 81, 15);
        m.display.plot(360, fk + 3, 6);
        m.display.drawCircle(360, fk, 2, 6);
        m.display.drawCircle(360, fk, 2, 0);
        m.busyDelay(counter, 300);
    }
    const double pull = secondsSince(m, start);
    EXPECT_GT(pull, 2.75);
    EXPECT_LT(pull, 3.3);

    // The start is taken anew so that the pull is not counted in the pause.
    start = m.clock.nowNs();
    // No drawing here, so this checks the cost of a count almost directly: 0.8 s over 4000 counts
    // is 0.2 ms each. At that rate the pull's 15,300 counts take about 3.06 s.
    m.busyDelay(counter, 4000);
    const double tearOffPause = secondsSince(m, start);
    EXPECT_GT(tearOffPause, 0.7);
    EXPECT_LT(tearOffPause, 0.9);
}

TEST(PacingCalibration, ChalkLetteringIsWrittenVisiblyPointByPoint) {
    // Only a lower bound is set, and the shortest run is the hardest to satisfy: 241 points in 0.3
    // s need about 1.25 ms a point. Each length gets a fresh machine.
    for (const int points : {241, 287, 479}) {
        display::Machine m;
        m.display.setGraphicsMode();
        m.display.setLogicalWindow(0, 0, 350, 200);
        const auto start = m.clock.nowNs();
        // The points fill rows of 60, so none repeats and all stay inside the logical window: the
        // last of 479 is at (158, 97).
        for (int i = 0; i < points; ++i)
            m.display.plot(static_cast<float>(100 + i % 60), static_cast<float>(90 + i / 60), 15);
        EXPECT_GE(secondsSince(m, start), 0.3) << points << " points";
    }
}

}  // namespace
