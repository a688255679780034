// The program's only rules between numbers and text: how a number is
// written (table cells and the result line) and how a cell's characters are
// read back as a number.
#pragma once

#include <string>
#include <string_view>

namespace table {

// A finite single-precision number as text: a blank (or "-") for the sign,
// then seven significant digits of its exact value rounded half up, trailing
// zeros dropped; plain notation while it stays within seven digits and seven
// places, otherwise d.ddddddE±XX. 0.5 gives " .5", 1e7 gives " 1E+07".
std::string formatNumber(float value);

// A cell's characters as a number: blanks are skipped wherever they stand,
// then digits with at most one decimal point are read until the first
// character that cannot continue the number. No digits at all gives 0.
// The result is the single-precision number nearest to the decimal read.
float parseNumber(std::string_view text);

}  // namespace table
