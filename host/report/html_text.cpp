/*
 * Escapes text for HTML and replaces malformed bytes in a single pass. ASCII characters go through
 * entityOf and a check for control characters; a byte from 0x80 up goes to sequenceLength, whose
 * answer decides between copying a whole sequence and replacing one byte.
 */
#include "host/report/html_text.h"

#include <cstddef>

namespace host {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::string_view entityOf(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&#39;";
    default:
        return {};
    }
}

// The length of the well-formed UTF-8 sequence at `at` (shortest form, no
// surrogates, at most U+10FFFF); 0 when it is none.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only begin an overlong form of an ASCII character.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte needs tighter limits: after E0 they exclude overlong forms, after
        // ED the surrogates, after F0 overlong forms again, and after F4 anything above U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else return 0;
    // Must come before the later bytes are read: a sequence may be cut off by the end of the text.
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            const auto entity = entityOf(text[i]);
            // Tab and newline pass unchanged; other control characters, carriage return included,
            // become U+FFFD.
            if (!entity.empty()) out += entity;
            else if (c < 0x20 && c != '\n' && c != '\t') out += kReplacement;
            else if (c == 0x7F) out += kReplacement;
            else out += text[i];
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) {
            out += kReplacement;
            // Skips just the one byte, so that what follows is examined afresh: E2 then 41 gives
            // U+FFFD and "A".
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

}  // namespace host
