/*
 * Looks up the report's wording for each measured quantity and maps table cell numbers onto the
 * quantities. The text functions all read one row of a constant table indexed by the enum's
 * numeric value, so the table's rows, the enumerators and kQuantities must keep the same order.
 * The views they return point at string literals and stay valid for the whole run.
 */
#include "host/report/quantities.h"

#include <cstddef>

namespace host {

namespace {

struct QuantityTexts {
    std::string_view symbol;
    std::string_view errorSymbol;
    std::string_view termSymbol;
    std::string_view advice;
};

constexpr int kQuantityCount = static_cast<int>(kQuantities.size());

// A missing row would still compile and leave empty texts, so a new quantity needs its row here,
// at its enumerator's position.
constexpr std::array<QuantityTexts, kQuantities.size()> kTexts = {{
    {"m", "Δm", "Δm/m", "Взвесьте груз на весах с меньшей ценой деления или возьмите груз потяжелее."},
    {"ΔX", "Δ(ΔX)", "Δ(ΔX)/ΔX",
     "Измерьте растяжение ΔX в момент отрыва внимательнее или возьмите более длинную резинку."},
    {"L", "ΔL", "ΔL/L",
     "Измерьте периметр рамки L точнее, по миллиметровым делениям линейки, или возьмите рамку побольше."},
    {"ΔX′", "Δ(ΔX′)", "Δ(ΔX′)/ΔX′",
     "Измерьте растяжение ΔX′ под грузом точнее, когда груз перестанет качаться, или возьмите груз "
     "потяжелее, чтобы резинка растянулась сильнее."},
}};

const QuantityTexts& textsOf(Quantity quantity) { return kTexts[static_cast<std::size_t>(quantity)]; }

}  // namespace

std::string_view symbolOf(Quantity quantity) { return textsOf(quantity).symbol; }
std::string_view errorSymbolOf(Quantity quantity) { return textsOf(quantity).errorSymbol; }
std::string_view termSymbolOf(Quantity quantity) { return textsOf(quantity).termSymbol; }
std::string_view adviceFor(Quantity quantity) { return textsOf(quantity).advice; }

// Errors follow the values in the same order, so cell 7 gives (7 - 1) % 4 = 2, the perimeter, as
// cell 3 does. The index must be at least 1: 0 gives -1, which the cast turns into a huge index.
Quantity quantityOfCell(int cellIndex) {
    return kQuantities[static_cast<std::size_t>((cellIndex - 1) % kQuantityCount)];
}
bool cellHoldsAnError(int cellIndex) { return cellIndex > kQuantityCount; }

}  // namespace host
