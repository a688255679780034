#include "host/files/device_names.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

constexpr std::array<std::string_view, 4> kPlainDevices = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// What Windows reads as the device's name in a part of a path: up to its
// first dot (or a stream's colon), without the blanks before it.
std::string stemOf(std::string_view part) {
    std::string stem(part.substr(0, part.find_first_of(".:")));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(), upper);
    return stem;
}

bool isDevice(const std::string& stem) {
    if (std::find(kPlainDevices.begin(), kPlainDevices.end(), stem) != kPlainDevices.end()) return true;
    return stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9' &&
           std::find(kNumberedDevices.begin(), kNumberedDevices.end(), std::string_view(stem).substr(0, 3)) !=
               kNumberedDevices.end();
}

}  // namespace

std::string windowsDeviceName(std::string_view path) {
    while (!path.empty()) {
        const auto end = path.find_first_of("/\\");
        const std::string stem = stemOf(path.substr(0, end));
        if (isDevice(stem)) return stem;
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return {};
}

std::string deviceNameReason(const std::string& device) {
    return device + " is a device's name on Windows, not a file's";
}

}  // namespace host
