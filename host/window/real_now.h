// The window's clocks: real time for pacing, and the local time files are
// named after.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace host {

inline std::int64_t realNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

}  // namespace host
