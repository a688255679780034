/*
 * Reads back what the log held when it was locked: its first line, its last byte, or everything,
 * at once or in parts. All reads go through readAt, which each platform defines and which gives an
 * empty string on failure. readWhole and contents go by size_, so what append adds later is not
 * seen.
 */
#include "host/results/locked_log_file.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::size_t kLongestHeader = 4096;
constexpr std::size_t kReadingPart = 64 * 1024;

}  // namespace

std::string LockedLogFile::firstLine() const {
    if (stream_ || size_ == 0) return {};
    const std::string text = readAt(0, kLongestHeader);
    const auto end = text.find('\n');
    // A first line longer than kLongestHeader comes back cut, without a line end.
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

std::optional<char> LockedLogFile::lastByte() const {
    if (stream_ || size_ == 0) return std::nullopt;
    const std::string last = readAt(size_ - 1, 1);
    if (last.size() != 1) return std::nullopt;
    return last.front();
}

Result<std::string> LockedLogFile::contents(std::uint64_t largest) const {
    if (stream_ || size_ == 0) return std::string();
    if (size_ > largest)
        return failureOf("the file is larger than " + std::to_string(largest / (1024 * 1024)) + " MiB");
    std::string text = readAt(0, static_cast<std::size_t>(size_));
    if (text.size() != size_) return failureOf("the file could not be read back");
    return text;
}

bool LockedLogFile::readWhole(const std::function<void(std::string_view)>& reader) const {
    if (stream_) return false;
    for (std::uint64_t offset = 0; offset < size_;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kReadingPart, size_ - offset));
        const std::string part = readAt(offset, wanted);
        // A part may be shorter than wanted, so the offset moves by what came; an empty one would
        // repeat the loop forever.
        if (part.empty()) return false;
        reader(part);
        offset += part.size();
    }
    return true;
}

}  // namespace host
