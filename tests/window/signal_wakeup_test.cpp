// A stop signal wakes the window's event wait, which has no timeout at the
// menu: without the wake-up the window would not see the signal until its
// next event.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include "host/headless/stop_signals.h"
#include "host/window/signal_wakeup.h"

namespace {

class SignalWakeupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

// Generous: the event comes at once, a slow machine takes milliseconds.
constexpr int kEventCapMs = 30'000;

TEST_F(SignalWakeupTest, EachStopSignalPushesAnEventThatEndsTheWait) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        host::SignalWakeup wakeup;
        ASSERT_TRUE(wakeup.working());
        const host::StopSignals signals(false, wakeup.signalFd());
        ASSERT_FALSE(signals.arrived());
        ASSERT_EQ(::raise(signal), 0);
        SDL_Event event{};
        ASSERT_EQ(SDL_WaitEventTimeout(&event, kEventCapMs), 1) << "no event after signal " << signal;
        EXPECT_EQ(event.type, SDL_USEREVENT) << signal;
        EXPECT_TRUE(signals.arrived()) << signal;
    }
}

// The thread that pushes the events keeps the stop signals blocked, so that
// they land on the window's own thread and interrupt what it is doing there.
TEST_F(SignalWakeupTest, TheWindowsThreadStillTakesTheSignals) {
    sigset_t before;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &before), 0);
    const host::SignalWakeup wakeup;
    sigset_t after;
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, nullptr, &after), 0);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
}

}  // namespace
