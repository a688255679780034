// Virtual time. Every display operation charges what its work would have cost
// on the classroom machine, and each busyDelay count charges a fixed amount.
// Headless runs only add the numbers up; the window keeps real time in step
// with them, so every run is deterministic and pacing can be tested headless.
#pragma once

#include <cstdint>

namespace display {

// The cost table, in virtual nanoseconds. It is the only place where pacing
// is decided, so that at speed 1 the animations feel like the original
// machine:
//  - a busyDelay count is the unit of every pause; at 215 us a count the
//    weight's descent (61 x 100 counts) takes about 1.3 s, the pull of the
//    thread (51 x 300) about 3.3 s, the tear-off pause (4000) 0.86 s and the
//    sponge's pauses (24,850 counts) 5.3 s, plus the sponge's drawing;
//  - a single point is slow (the old point routine mapped every point through
//    the logical window), 1.3 ms, so that the chalk lettering groups (241,
//    287 and 479 points) are written visibly, point by point, in 0.3 to 0.6 s;
//  - every other operation costs a call overhead plus a per-pixel or per-cell
//    amount, small enough that drawing between pauses is quick.
struct CostTable {
    std::int64_t busyDelayCount = 215'000;
    std::int64_t plotCall = 1'300'000;
    std::int64_t drawCall = 100'000;
    std::int64_t perPixel = 300;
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
