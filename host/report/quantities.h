// The four measured quantities of the practical as the report names them
// (UTF-8), and how a pupil makes the error of each a smaller part of the
// result.
#pragma once

#include <array>
#include <string_view>

namespace host {

// In the order of the table's cells: m, ΔX, L, ΔX'.
enum class Quantity { mass, tearStretch, perimeter, weightStretch };

inline constexpr std::array<Quantity, 4> kQuantities = {Quantity::mass, Quantity::tearStretch, Quantity::perimeter,
                                                        Quantity::weightStretch};

// "m", "ΔX", "L", "ΔX'".
std::string_view symbolOf(Quantity quantity);
// Its absolute error: "Δm", "Δ(ΔX)", "ΔL", "Δ(ΔX')".
std::string_view errorSymbolOf(Quantity quantity);
// The relative error it adds to ε: "Δm/m", "Δ(ΔX)/ΔX", …
std::string_view termSymbolOf(Quantity quantity);
// One sentence on measuring it so that its part of the error gets smaller.
std::string_view adviceFor(Quantity quantity);

// The quantity of table cell 1 to 8 (a value in 1 to 4, its error in 5 to 8).
Quantity quantityOfCell(int cellIndex);
bool cellHoldsAnError(int cellIndex);

}  // namespace host
