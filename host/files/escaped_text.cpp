/*
 * Walks UTF-8 text one character at a time with a shared position, escaping or passing each
 * through. Both functions apply the same test, so text without a first escaped byte comes out of
 * escapedText unchanged unless it is cut.
 */
#include "host/files/escaped_text.h"

#include <array>
#include <cstdio>

#include "display/cp866.h"

namespace host {

namespace {

constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;
constexpr std::string_view kCut = "…";

bool isControl(char32_t c) { return c < 0x20 || (c >= kDelete && c <= kLastC1Control); }

void appendEscaped(std::string& out, std::string_view bytes) {
    for (const char b : bytes) {
        std::array<char, 5> hex{};
        // Without the cast, a signed char of 0x9B would widen to ffffff9b and be cut to \xff.
        std::snprintf(hex.data(), hex.size(), "\\x%02x", static_cast<unsigned char>(b));
        out += hex.data();
    }
}

}  // namespace

std::string escapedText(std::string_view text, std::size_t characters) {
    std::string out;
    std::size_t shown = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Tested only while text remains: with a limit of 3, "abc" stays whole and "abcd" becomes
        // "abc…".
        if (shown == characters) return out + std::string(kCut);
        const std::size_t start = pos;
        const auto c = display::decodeUtf8(text, pos);
        // An undecodable sequence gives up one byte only, so decoding resumes at the very next
        // one.
        if (!c) pos = start + 1;
        const std::string_view sequence = text.substr(start, pos - start);
        if (!c || isControl(*c)) appendEscaped(out, sequence);
        else out += sequence;
        ++shown;
    }
    return out;
}

std::optional<std::size_t> firstEscapedByte(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const auto c = display::decodeUtf8(text, pos);
        if (!c || isControl(*c)) return start;
    }
    return std::nullopt;
}

}  // namespace host
