// The allowed range of each of the eight values, in cell-index order, with
// the texts that name a value below or above it.
#pragma once

#include <array>
#include <string_view>

#include "display/cp866.h"
#include "program/measurements.h"

namespace table {

struct LimitRow {
    float lower;
    float upper;
    std::string_view tooSmall;
    std::string_view tooLarge;
};

inline constexpr std::array<LimitRow, kCellCount> LimitTable = [] {
    using namespace display::literals;
    return std::array<LimitRow, kCellCount>{{
        {1, 200, "m - слишком мала"_cp, "m - слишком велика"_cp},
        {1, 60, "⌂X - слишком мало"_cp, "⌂X - слишком велико"_cp},
        {1, 60, "L - слишком мал"_cp, "L - слишком велик"_cp},
        {1, 60, "⌂X' - слишком мало"_cp, "⌂X' - слишком велико"_cp},
        {0, 6, "Абсолютная погpешность измерения m - слишком мала"_cp,
         "Абсолютная погpешность измерения m - слишком велика"_cp},
        {0, 6, "Абсолютная погрешность измерения ⌂X - слишком мала"_cp,
         "Абсолютная погpешность измерения ⌂X - слишком велика"_cp},
        {0, 6, "Погpешность пpи L - слишком мала"_cp, "Абсолютная погpешность измерения L - слишком велика"_cp},
        {0, 6, "Погpешность пpи ⌂X' - слишком мала"_cp, "Абсолютная погpешность измерения ⌂X' - слишком велика"_cp},
    }};
}();

}  // namespace table
