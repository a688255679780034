// Keeps real time in step with the virtual clock: at speed 1 a virtual
// second takes a real second, at speed 2 half of one; speed 0 never waits.
// Whatever the speed and the times, the arithmetic saturates: a wait too long
// to count is the longest an int64 holds, never a wrapped-round number.
#pragma once

#include <cstdint>

namespace host {

class RealTimePacer {
public:
    // Running late by more than this is forgotten rather than made up, so that
    // a stall (a window being dragged, a slow present) is not followed by a rush.
    static constexpr std::int64_t kMaxLagNs = 100'000'000;

    explicit RealTimePacer(double speed) : speed_(speed) {}

    // From now on, virtual time `virtualNs` stands for real time `realNs`:
    // after a wait for a key the program goes on from the moment of the key.
    void restart(std::int64_t realNs, std::int64_t virtualNs);

    // How long to wait at real time `realNs` until virtual time `virtualNs`
    // is due; 0 when it is due already.
    std::int64_t waitNs(std::int64_t realNs, std::int64_t virtualNs);

private:
    double speed_;
    std::int64_t realAnchor_ = 0;
    std::int64_t virtualAnchor_ = 0;
};

}  // namespace host
