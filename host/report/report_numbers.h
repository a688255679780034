// The numbers of the report written as the program writes them, with a
// decimal comma: the values read from the cells and σ, Δσ as printed are the
// results log's figures, the point turned into a comma.
#pragma once

#include <string>

namespace host {

// As the results log writes the number ("0.1", "1.1", "71.93"), without the
// sign's blank and with a 0 before a leading point.
std::string pointNumber(float value);
// The same with a comma: "0,1", "71,93".
std::string commaNumber(float value);
// A figure of the report's own, rounded to 10^place, with a comma.
std::string commaFigure(double value, int place);

}  // namespace host
