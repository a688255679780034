// The pupil's eight numbers: the four measured quantities and their absolute
// errors, addressed by the cell index 1 to 8 = 4·(table row − 1) + column.
// 0 stands for an empty cell.
#pragma once

#include <array>

namespace table {

struct Measurements {
    float mass = 0;           // m, grams
    float tearStretch = 0;    // ΔX, centimetres: the band's stretch when the frame tears off
    float perimeter = 0;      // L, centimetres: the frame's perimeter
    float weightStretch = 0;  // ΔX', centimetres: the band's stretch under the weight
    float massError = 0;
    float tearStretchError = 0;
    float perimeterError = 0;
    float weightStretchError = 0;

    float& operator[](int cellIndex);
    float operator[](int cellIndex) const;
};

inline constexpr int kCellCount = 8;

// The field behind each cell index, in index order.
inline constexpr std::array<float Measurements::*, kCellCount> kCellFields = {
    &Measurements::mass,           &Measurements::tearStretch,        &Measurements::perimeter,
    &Measurements::weightStretch,  &Measurements::massError,          &Measurements::tearStretchError,
    &Measurements::perimeterError, &Measurements::weightStretchError,
};

inline float& Measurements::operator[](int cellIndex) {
    return this->*kCellFields[static_cast<std::size_t>(cellIndex - 1)];
}
inline float Measurements::operator[](int cellIndex) const {
    return this->*kCellFields[static_cast<std::size_t>(cellIndex - 1)];
}

}  // namespace table
