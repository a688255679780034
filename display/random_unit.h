// The pseudo-random source: a 24-bit linear congruential sequence with a
// fixed seed, never reseeded, so that every run draws the same numbers.
#pragma once

#include <cstdint>

namespace display {

class RandomUnit {
public:
    float next() {
        state_ = (state_ * 16598013u + 12820163u) & 0xFFFFFFu;
        return static_cast<float>(state_) / 16777216.0f;
    }

private:
    std::uint32_t state_ = 327680;
};

}  // namespace display
