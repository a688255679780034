// Runs of framebuffer bytes handled at once: filled with one colour, combined
// by exclusive-or with a row of a pixel block, or searched for a colour,
// eight bytes at a time.
#pragma once

#include <cstdint>
#include <cstring>

namespace display {

using EightBytes = std::uint64_t;
inline constexpr int kEight = static_cast<int>(sizeof(EightBytes));

constexpr EightBytes eightOf(std::uint8_t colour) { return colour * EightBytes{0x0101010101010101}; }

inline EightBytes eightAt(const std::uint8_t* p) {
    EightBytes bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

// Whether any of the eight bytes is `colour` (the zero-byte test on their
// difference from it).
inline bool holdsColour(EightBytes bytes, std::uint8_t colour) {
    const EightBytes v = bytes ^ eightOf(colour);
    return ((v - eightOf(1)) & ~v & eightOf(0x80)) != 0;
}

// The last index from x (row[x] itself not `stop`) up to `last` before the
// first byte of colour `stop`.
inline int spanEndRight(const std::uint8_t* row, int x, int last, std::uint8_t stop) {
    while (x + kEight <= last && !holdsColour(eightAt(row + x + 1), stop)) x += kEight;
    while (x < last && row[x + 1] != stop) ++x;
    return x;
}

// The first index from x (row[x] itself not `stop`) down to 0 after the last
// byte of colour `stop`.
inline int spanEndLeft(const std::uint8_t* row, int x, std::uint8_t stop) {
    while (x >= kEight && !holdsColour(eightAt(row + x - kEight), stop)) x -= kEight;
    while (x > 0 && row[x - 1] != stop) --x;
    return x;
}

// Whether a byte of the span is not `colour`.
inline bool holdsOtherThan(const std::uint8_t* span, int length, std::uint8_t colour) {
    int i = 0;
    for (; i + kEight <= length; i += kEight)
        if (eightAt(span + i) != eightOf(colour)) return true;
    for (; i < length; ++i)
        if (span[i] != colour) return true;
    return false;
}

inline void fillSpan(std::uint8_t* target, int length, std::uint8_t colour) {
    if (length > 0) std::memset(target, colour, static_cast<std::size_t>(length));
}

inline void xorSpan(std::uint8_t* target, const std::uint8_t* source, int length) {
    int i = 0;
    for (; i + kEight <= length; i += kEight) {
        const EightBytes bytes = eightAt(target + i) ^ eightAt(source + i);
        std::memcpy(target + i, &bytes, sizeof bytes);
    }
    for (; i < length; ++i) target[i] = static_cast<std::uint8_t>(target[i] ^ source[i]);
}

}  // namespace display
