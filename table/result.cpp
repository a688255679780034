#include "table/result.h"

#include <optional>
#include <string>
#include <string_view>

#include "display/colours.h"
#include "display/cp866.h"
#include "display/keyboard.h"
#include "display/rounding.h"
#include "table/number_format.h"
#include "table/surface_tension.h"
#include "table/table_geometry.h"
#include "table/table_screen.h"

namespace table {

namespace colour = display::colour;

using namespace display::literals;

namespace {

constexpr int kVerdictRow = 19;
constexpr double kCentreColumn = 40;

// Two lines, on rows 19 and 20.
struct Verdict {
    int firstColumn;
    std::string_view first;
    int secondColumn;
    std::string_view second;
};

constexpr std::string_view kCoefficientWords = "Коэффициэнт повеpхностного натяжения"_cp;

// Zeros both above and below the fraction's line.
constexpr Verdict kNothingToSay{25, "Нельзя ничего сказать о"_cp, 19, "коэффициэнте повеpxностного натяжения."_cp};
// A zero L or ΔX' alone.
constexpr Verdict kTooLarge{20, kCoefficientWords, 32, "слишком велик."_cp};
// A zero m or ΔX alone.
constexpr Verdict kTooSmall{20, kCoefficientWords, 27, "слишком мал или pавен 0"_cp};
// Values kept far outside their limits drive a figure beyond what a number
// of the program can hold.
constexpr Verdict kBeyondReckoning{20, kCoefficientWords, 19, "нельзя вычислить: значения вне пределов."_cp};

constexpr std::string_view kResultWords = "Коэффициэнт повеpхностного натяжения pавен"_cp;
constexpr std::string_view kPlusMinus = " ±"_cp;
constexpr std::string_view kUnit = " мН/м."_cp;

std::optional<Verdict> zeroVerdict(const Measurements& v) {
    const bool zeroBelow = v.perimeter == 0 || v.weightStretch == 0;
    const bool zeroAbove = v.mass == 0 || v.tearStretch == 0;
    if (zeroBelow && zeroAbove) return kNothingToSay;
    if (zeroBelow) return kTooLarge;
    if (zeroAbove) return kTooSmall;
    return std::nullopt;
}

// The characters of a cell as the screen shows them, without the blanks
// around the number.
std::string cellText(const display::Display& display, int cellIndex) {
    const int row = screenRowOf(tableRowOfCell(cellIndex));
    const int first = signColumnOf(columnOfCell(cellIndex));
    std::string text;
    for (int column = first; column < first + kCellWidth; ++column)
        text += static_cast<char>(display.charAt(row, column));
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// How the visit ended, for the host to keep.
context::TableOutcome outcomeOf(context::Program& program, const std::optional<Verdict>& verdict) {
    const auto& table = program.state.table;
    context::TableOutcome outcome;
    for (int i = 1; i <= kCellCount; ++i)
        outcome.cellTexts[static_cast<std::size_t>(i - 1)] = cellText(program.display(), i);
    outcome.values = table.measurements;
    outcome.answers = table.answers;
    if (verdict) {
        outcome.beyondReckoning = verdict->second == kBeyondReckoning.second;
        outcome.verdict = std::string(verdict->first) + " " + std::string(verdict->second);
    } else {
        outcome.computed = true;
        outcome.coefficient = table.coefficient;
        outcome.coefficientError = table.coefficientError;
        outcome.shownValue = table.shownValue;
        outcome.shownError = table.shownError;
        outcome.resultLine = table.resultText;
    }
    return outcome;
}

void showVerdict(display::Display& display, const Verdict& verdict) {
    display.moveCursor(kVerdictRow, verdict.firstColumn);
    display.printLine(verdict.first);
    display.tabTo(verdict.secondColumn);
    display.printLine(verdict.second);
}

// The result line, centred on row 19 (a half column goes to the even side).
void showResultLine(display::Display& display, const std::string& text) {
    const double column = kCentreColumn - static_cast<double>(text.size()) / 2;
    display.moveCursor(kVerdictRow, display::toWhole(column));
    display.printLine(text);
}

// The coefficient with its error, or the verdict that it cannot be reckoned.
std::optional<Verdict> showFigures(context::Program& program) {
    auto& table = program.state.table;
    const auto figures = computeResult(table.measurements);
    if (!figures) {
        showVerdict(program.display(), kBeyondReckoning);
        return kBeyondReckoning;
    }
    table.coefficient = figures->coefficient;
    table.coefficientError = figures->coefficientError;
    table.shownValue = figures->shownValue;
    table.shownError = figures->shownError;
    table.resultText = std::string(kResultWords) + formatNumber(table.shownValue) + std::string(kPlusMinus) +
                       formatNumber(table.shownError) + std::string(kUnit);
    showResultLine(program.display(), table.resultText);
    return std::nullopt;
}

}  // namespace

void showResult(context::Program& program) {
    auto& display = program.display();
    display.setColors(colour::lightGrey, colour::black);
    showStatus(display, {});

    auto verdict = zeroVerdict(program.state.table.measurements);
    if (verdict) showVerdict(display, *verdict);
    else verdict = showFigures(program);
    program.reportOutcome(outcomeOf(program, verdict));

    showStatus(display, kPressSpace);
    display::waitForSpace(program.keyboard());
}

}  // namespace table
