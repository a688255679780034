/*
 * Turns UTF-8 text into paths and back without failing on malformed names. On Windows the text is
 * repaired before the path is made, and a path the library cannot convert goes through a second,
 * more lenient conversion. Elsewhere the bytes pass through unchanged.
 */
#include "host/files/utf8_path.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>

#include "display/cp866.h"
#endif

namespace host {

namespace {

#ifdef _WIN32
constexpr std::string_view kReplacement = "\uFFFD";

// The text with every byte that starts no UTF-8 character replaced.
std::string validUtf8(std::string_view text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (display::decodeUtf8(text, pos)) {
            out += text.substr(start, pos - start);
        } else {
            // Counted from start, wherever the failed decoding left pos, so one byte is replaced
            // and the loop moves on: "a", FF, "b" becomes "a", U+FFFD, "b".
            pos = start + 1;
            out += kReplacement;
        }
    }
    return out;
}

// What the file system's UTF-16 name is as UTF-8, lone halves replaced.
std::string utf8OfWide(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // Without a buffer the call only measures. The length is given explicitly, so no closing NUL
    // is counted.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(bytes, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}
#endif

}  // namespace

std::filesystem::path pathOfUtf8(std::string_view utf8) {
#ifdef _WIN32
    const std::string valid = validUtf8(utf8);
    // The view now points into valid, which must live until the path is made.
    utf8 = valid;
#endif
    std::u8string text(utf8.size(), u8'\0');
    std::transform(utf8.begin(), utf8.end(), text.begin(), [](char c) { return static_cast<char8_t>(c); });
    return std::filesystem::path(text);
}

std::string utf8OfPath(const std::filesystem::path& path) {
#ifdef _WIN32
    try {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    } catch (const std::system_error&) {
        return utf8OfWide(path.native());
    }
#else
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#endif
}

}  // namespace host
