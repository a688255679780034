// Numbers as text for the report, in the C locale: what std::to_chars makes.
// The browser build's standard library has no std::to_chars for floating
// point; there the same text comes from printf, whose digits are exact too.
#pragma once

#include <string>

namespace host {

// The fewest digits that read back as `value`, fixed or with an exponent,
// whichever is shorter (fixed on a tie): "20", "-5.5", "1e+22", "nan".
std::string shortestText(double value);
// d.ddd…e±XX with `digits` digits after the point.
std::string scientificText(double value, int digits);
// Fixed, with `decimals` digits after the point.
std::string fixedText(double value, int decimals);

// The same three made by printf alone, as the browser build makes them.
std::string shortestTextByPrintf(double value);
std::string scientificTextByPrintf(double value, int digits);
std::string fixedTextByPrintf(double value, int decimals);

}  // namespace host
