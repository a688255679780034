/*
 * Works out when a virtual time is due in real time from one pair of anchors, and moves both
 * anchors to the present once the caller lags beyond kMaxLagNs.
 */
#include "host/real_time_pacer.h"

namespace host {

void RealTimePacer::restart(std::int64_t realNs, std::int64_t virtualNs) {
    realAnchor_ = realNs;
    virtualAnchor_ = virtualNs;
}

std::int64_t RealTimePacer::waitNs(std::int64_t realNs, std::int64_t virtualNs) {
    if (speed_ <= 0) return 0;
    const auto due =
        realAnchor_ + static_cast<std::int64_t>(static_cast<double>(virtualNs - virtualAnchor_) / speed_);
    if (due > realNs) return due - realNs;
    if (realNs - due > kMaxLagNs) restart(realNs, virtualNs);
    return 0;
}

}  // namespace host
