/*
 * Converts the virtual time since the anchors into the real time it is due at and returns what is
 * left to wait. waitNs is not a plain query: when the lag passes kMaxLagNs it moves the anchors
 * that restart sets.
 */
#include "host/realtime/real_time_pacer.h"

#include <cmath>
#include <limits>

namespace host {

namespace {

using Limits = std::numeric_limits<std::int64_t>;

// The nearest time to `ns` that an int64 holds; NaN counts as no time.
std::int64_t saturatingNs(double ns) {
    // Casting NaN or a value out of range to an integer is undefined, so all three checks come
    // before the cast.
    if (std::isnan(ns)) return 0;
    // 2^63 as a double: every double below it converts.
    constexpr double kBeyond = 9223372036854775808.0;
    if (ns >= kBeyond) return Limits::max();
    if (ns < -kBeyond) return Limits::min();
    return static_cast<std::int64_t>(ns);
}

std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? Limits::max() : Limits::min();
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? Limits::max() : Limits::min();
}

}  // namespace

void RealTimePacer::restart(std::int64_t realNs, std::int64_t virtualNs) {
    realAnchor_ = realNs;
    virtualAnchor_ = virtualNs;
}

std::int64_t RealTimePacer::waitNs(std::int64_t realNs, std::int64_t virtualNs) {
    // Negated so that a NaN speed, which fails every comparison, does not wait either.
    if (!(speed_ > 0)) return 0;
    const std::int64_t virtualSpan = saturatingSub(virtualNs, virtualAnchor_);
    // At speed 2 a virtual span of 10 ms becomes 5 ms. A tiny speed can make the quotient
    // infinite, which saturatingNs brings back into range.
    const std::int64_t realSpan = saturatingNs(static_cast<double>(virtualSpan) / speed_);
    const std::int64_t due = saturatingAdd(realAnchor_, realSpan);
    if (due > realNs) return saturatingSub(due, realNs);
    if (saturatingSub(realNs, due) > kMaxLagNs) restart(realNs, virtualNs);
    return 0;
}

}  // namespace host
