// The names of the temporaries, the same on every system; how a stale one
// is found and removed is the system's (temporary_files_posix.cpp,
// temporary_files_windows.cpp).
#include "host/files/temporary_files.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <span>

#ifdef _WIN32
#include <random>
#else
#include <sys/random.h>
#endif

namespace host {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 8;
// The temporary name keeps this much of the file's name, so that any legal
// name (255 bytes) still leaves room for the dot, the random part and the suffix.
constexpr std::size_t kNameKept = 200;

// The system's unpredictable bytes; false when it has none to give.
bool fillRandom(std::span<unsigned char> bytes) {
#ifdef _WIN32
    try {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
        return true;
    } catch (const std::exception&) {
        return false;
    }
#else
    return ::getrandom(bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
#endif
}

std::string randomLetters() {
    std::array<unsigned char, kRandomLetters> bytes{};
    if (!fillRandom(bytes)) {
        // No entropy to be had: the clock and the process still make a name
        // nobody can plant in time, and O_EXCL refuses one that is there.
        auto seed = static_cast<unsigned long long>(::getpid()) ^
                    static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (auto& b : bytes) b = static_cast<unsigned char>(seed >>= 5);
    }
    std::string out;
    for (const auto b : bytes) out += kLetters[b % kLetters.size()];
    return out;
}

}  // namespace

std::string temporaryNameFor(std::string_view name) {
    return "." + std::string(name.substr(0, kNameKept)) + "." + randomLetters() + std::string(kTemporarySuffix);
}

bool isTemporaryName(std::string_view name) {
    constexpr std::size_t kTail = 1 + kRandomLetters + kTemporarySuffix.size();
    if (name.size() < 2 + kTail || name.front() != '.' || !name.ends_with(kTemporarySuffix)) return false;
    const auto tail = name.substr(name.size() - kTail, 1 + kRandomLetters);
    return tail.front() == '.' &&
           std::all_of(tail.begin() + 1, tail.end(), [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

}  // namespace host
