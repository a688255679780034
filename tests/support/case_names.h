// Names for parameterised cases, made from what each case holds: a test name
// takes only letters, digits and underscores.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

namespace case_names_detail {

inline bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of the UTF-8 sequence a lead byte starts, 0 for no lead byte.
inline std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The character whose UTF-8 form starts at text[i], if it is a whole and
// shortest form of a character.
inline std::optional<unsigned> codePointAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = sequenceLength(lead);
    if (length == 0 || i + length > text.size()) return std::nullopt;
    unsigned point = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0u) != 0x80u) return std::nullopt;
        point = point << 6 | (next & 0x3Fu);
    }
    constexpr unsigned kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    return point;
}

inline std::string hex(const char* format, unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace case_names_detail

// ASCII letters and digits stay, each character beyond ASCII becomes U and
// its code point in hex (a byte of no character, x and the byte),
// and every run of anything else one underscore: "{Down}{Up}" is Down_Up,
// "т" is U0442, "" is empty.
inline std::string caseName(std::string_view text) {
    using namespace case_names_detail;
    std::string name;
    bool gap = false;
    const auto add = [&](const std::string& part, bool ownWord) {
        if (!name.empty() && (gap || ownWord)) name += '_';
        name += part;
        gap = ownWord;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isAsciiLetterOrDigit(c)) {
            add(std::string(1, static_cast<char>(c)), false);
            ++i;
        } else if (c < 0x80) {
            gap = true;
            ++i;
        } else if (const auto point = codePointAt(text, i)) {
            add(hex("U%04X", *point), true);
            i += sequenceLength(c);
        } else {
            add(hex("x%02X", c), true);
            ++i;
        }
    }
    return name.empty() ? "empty" : name;
}

// A number as a name: -2.5 is minus2_5, 1e-06 is 1e_minus06.
inline std::string caseName(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", number);
    std::string name;
    for (const char c : std::string_view(text)) {
        if (c == '-') name += name.empty() ? "minus" : "_minus";
        else if (c == '.') name += '_';
        else if (c != '+') name += c;
    }
    return name;
}

// A number as written: the sign, the point and the exponent's sign spelled
// out, " .5" is point_5, "1E-08" is 1E_minus_08.
inline std::string caseNameOfDecimal(std::string_view text) {
    std::string spelled;
    for (const char c : text) {
        if (c == '-') spelled += " minus ";
        else if (c == '+') spelled += " plus ";
        else if (c == '.') spelled += " point ";
        else spelled += c;
    }
    return caseName(spelled);
}

}  // namespace testing_support
