// Code page 866: the character set of the screen and of every system text.
//
// System texts are written in the source as UTF-8 literals and turned into
// code-page-866 bytes at compile time with the _cp suffix, so the code reads
// like the screen:  display.printLine("Нажмите пробел."_cp);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace display {

// Unicode character shown by each code 0..255 of code page 866 (code 0 is a
// blank cell). The font converter and the text converters both read this.
// clang-format off
inline constexpr std::array<char32_t, 256> kCp866Unicode = {
    // 0x00..0x1F: the graphic symbols of the control codes
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20..0x7E: ASCII
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B,
    0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43,
    0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B,
    0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67,
    0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73,
    0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    // 0x7F: the house, which the texts use as a capital delta
    0x2302,
    // 0x80..0xAF: А..Я, а..п
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0..0xDF: shades, box drawing, blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0..0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0..0xFF
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
// clang-format on

// The plus-minus sign has no code in code page 866. The font carries one
// extra glyph for it: a text cell holds it as kPlusMinusCell, and inside a
// program text it travels as the byte kPlusMinusByte (the program's texts
// never print the control symbol ☺ that this byte would otherwise show).
inline constexpr char32_t kPlusMinusUnicode = 0x00B1;
inline constexpr int kPlusMinusCell = 256;
inline constexpr char kPlusMinusByte = '\x01';
inline constexpr int kCellCodeCount = 257;

// The code-page-866 byte of one Unicode character, or nothing when the code
// page has none. U+0000 has no byte: it only names the blank glyph of code 0.
constexpr std::optional<char> cp866ByteOf(char32_t c) {
    if (c == kPlusMinusUnicode) return kPlusMinusByte;
    if (c == 0) return std::nullopt;
    if (c < 0x80 && c != 0x7F && c >= 0x20) return static_cast<char>(c);
    for (std::size_t i = 1; i < kCp866Unicode.size(); ++i)
        if (kCp866Unicode[i] == c) return static_cast<char>(static_cast<unsigned char>(i));
    return std::nullopt;
}

// Decodes one UTF-8 sequence starting at text[pos]; advances pos. Returns
// nothing, and leaves pos, for a malformed sequence: a stray or missing
// continuation byte, an overlong form, a surrogate, or a code point past
// U+10FFFF.
constexpr std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        c = lead & 0x07;
        extra = 3;
    } else return std::nullopt;
    if (pos + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kShortest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    pos += 1 + static_cast<std::size_t>(extra);
    return c;
}

// Run-time conversion, for key scripts: nothing when a character is not in
// the code page (or the text is not UTF-8).
std::optional<std::string> utf8ToCp866(std::string_view utf8);

// The UTF-8 form of one cell code (0..255 or kPlusMinusCell); code 0 is a blank.
std::string cellCodeToUtf8(int code);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
};

template <std::size_t N>
struct Cp866Text {
    char bytes[N]{};
    std::size_t size = 0;
};

template <Utf8Literal S>
consteval auto convertLiteral() {
    Cp866Text<sizeof(S.bytes)> out{};
    const std::string_view in = S.view();
    std::size_t pos = 0;
    while (pos < in.size()) {
        const auto c = decodeUtf8(in, pos);
        if (!c) throw "malformed UTF-8 in a system text";
        const auto b = cp866ByteOf(*c);
        if (!b) throw "a system text holds a character outside code page 866";
        out.bytes[out.size++] = *b;
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kConverted = convertLiteral<S>();

}  // namespace detail

inline namespace literals {
// "Нажмите пробел."_cp: the text as code-page-866 bytes, converted at compile time.
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
    return {detail::kConverted<S>.bytes, detail::kConverted<S>.size};
}
}  // namespace literals

}  // namespace display
