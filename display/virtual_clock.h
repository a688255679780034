// Virtual time. Every display operation charges what its work would have cost
// on the classroom machine, and each busyDelay count charges a fixed amount.
// Headless runs only add the numbers up; the window keeps real time in step
// with them, so every run is deterministic and pacing can be tested headless.
#pragma once

#include <cstdint>

namespace display {

// The cost table, in virtual nanoseconds. It is the only place where pacing
// is decided, so that at speed 1 the animations feel like the original
// classroom machine. The figures it is tuned to:
//  - the sponge's wipe over the credits: 359 steps, each two box fills (about
//    47 x 17 to 49 x 21 pixels) and a 47 x 17 exclusive-or put, and 24,850
//    pause counts in all: about 6 s;
//  - the weight's descent: 61 steps of 100 counts and five short lines:
//    about 1.5 s;
//  - the pull of the thread: 51 steps of 300 counts, two points and two small
//    circles: about 3 s; the pause after the tear-off, 4000 counts: about 0.8 s;
//  - the chalk lettering (groups of 241, 287 and 479 points) written point by
//    point, each group in at least 0.3 s.
// Hence:
//  - a busyDelay count, the unit of every pause, is 190 us: the pauses keep
//    their proportions exactly (tear-off 0.76 s, descent's pauses 1.16 s,
//    pull's 2.91 s, sponge's 4.72 s);
//  - a drawing call costs 1 ms, as the old graphics routines spent most of
//    their time setting up: the descent's 305 lines add 0.31 s (1.46 s in
//    all), the sponge's 1130 calls about 1.2 s (5.9 s in all);
//  - a pixel costs 100 ns more, so large fills and flood fills stay quick;
//  - a single point is slower still, 1.3 ms (the old point routine mapped
//    every point through the logical window): the lettering groups take
//    0.31, 0.37 and 0.62 s, and the pull 3.14 s with its points and circles;
//  - text costs per cell, so a full text screen appears in about 0.1 s.
struct CostTable {
    std::int64_t busyDelayCount = 190'000;
    std::int64_t plotCall = 1'300'000;
    std::int64_t drawCall = 1'000'000;
    std::int64_t perPixel = 100;
    std::int64_t textCall = 20'000;
    std::int64_t perTextCell = 40'000;
    std::int64_t modeChange = 5'000'000;
    std::int64_t clearScreen = 2'000'000;
    std::int64_t keyPoll = 50'000;
};

inline constexpr CostTable kCosts{};

// Told whenever virtual time has moved on by at least kSyncInterval: the
// window back-end sleeps there until real time catches up, presents the
// screen at the display's refresh rate and pumps its events.
class PacingListener {
public:
    virtual ~PacingListener() = default;
    virtual void virtualTimeAdvanced(std::int64_t nowNs) = 0;
};

class VirtualClock {
public:
    static constexpr std::int64_t kSyncInterval = 1'000'000;  // 1 ms

    std::int64_t nowNs() const { return now_; }
    double nowMs() const { return static_cast<double>(now_) / 1e6; }

    void charge(std::int64_t ns) {
        now_ += ns;
        if (now_ >= nextSync_) {
            nextSync_ = now_ + kSyncInterval;
            if (listener_) listener_->virtualTimeAdvanced(now_);
        }
    }

    void setListener(PacingListener* listener) { listener_ = listener; }

private:
    std::int64_t now_ = 0;
    std::int64_t nextSync_ = 0;
    PacingListener* listener_ = nullptr;
};

}  // namespace display
