// What the pupil sees and types while a screen is still being drawn: the
// scene runs on its own machine, a listener on the virtual clock looks at the
// screen as the drawing goes on, and a key source plays the space bars.
#include <gtest/gtest.h>

#include <functional>

#include "scenes/scenes.h"
#include "tests/scenes/scene_runs.h"

namespace {

using namespace scene_tests;

// Calls `onTick` every time virtual time has moved on.
class Ticks : public display::PacingListener {
public:
    explicit Ticks(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
    void virtualTimeAdvanced(std::int64_t) override { onTick_(); }

private:
    std::function<void()> onTick_;
};

TEST(KeysDuringDrawing, FrameScenePromptIsUpBeforeTheVesselIsDrawn) {
    SceneMachine s;
    const auto& d = s.machine.display;
    int ticksWithWater = 0;
    bool promptMissing = false;
    Ticks ticks([&] {
        if (s.spaces.polls > 0) return;      // only the first screen, before its wait
        if (d.pixel(360, 270) != 1) return;  // the water is not there yet
        ++ticksWithWater;
        if (pixelsOf(d, 256, 308, 367, 321, 15) == 0) promptMissing = true;  // row 23, columns 33..46
    });
    s.machine.clock.setListener(&ticks);
    scenes::sceneDeltaX(s.program);
    s.machine.clock.setListener(nullptr);
    EXPECT_GT(ticksWithWater, 0) << "the listener never saw the first screen with its water";
    EXPECT_FALSE(promptMissing) << "the vessel was on the screen before the prompt";
}

TEST(KeysDuringDrawing, SpaceBarTypedDuringTheDescentEndsTheNextWaitAtOnce) {
    SceneMachine s;
    bool typed = false;
    Ticks ticks([&] {
        // During the descent: after the explanation's space bar, while the
        // weight has not reached the bottom yet.
        if (s.spaces.polls == 2 && !typed && s.machine.display.pixel(330, 250) != 9) {
            s.machine.keyboard.press(" ");
            typed = true;
        }
    });
    s.machine.clock.setListener(&ticks);
    scenes::sceneDeltaXPrime(s.program);
    s.machine.clock.setListener(nullptr);
    ASSERT_TRUE(typed);
    // The third wait took the key typed ahead without asking for another.
    EXPECT_EQ(s.spaces.polls, 2);
    EXPECT_EQ(s.machine.display.pixel(330, 250), 9);  // and the descent ran to its end
    EXPECT_EQ(s.program.state.stepValue, 251);
}

}  // namespace
