/*
 * Turns one entry and its analysis into an HTML section. The table of measurements comes first in
 * either case; then the presence of analysis.result decides between the full part, with formulas,
 * conclusions and pictures, and a short one with the program's verdict. The program's own lines
 * are turned from CP866 into UTF-8 before they are escaped. Figures read or printed by the program
 * go through commaNumber, those worked out by the analysis through commaFigure.
 */
#include "host/report/report_section.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "display/cp866.h"
#include "host/report/html_text.h"
#include "host/report/quantities.h"
#include "host/report/report_numbers.h"
#include "host/report/report_plots.h"

namespace host {

namespace {

// The table screen's units of m, ΔX, L, ΔX′.
constexpr std::array<std::string_view, kQuantities.size()> kUnits = {"г", "см", "см", "см"};
constexpr int kTermPlace = -3;  // 0,091

// The plus-minus byte is exchanged for its own cell code before the lookup. The cast matters where
// char is signed: CP866 letters from 0x80 up would otherwise become negative codes.
std::string utf8Of(const std::string& cp866) {
    std::string out;
    for (const char c : cp866)
        out += display::cellCodeToUtf8(c == display::kPlusMinusByte ? display::kPlusMinusCell
                                                                    : static_cast<unsigned char>(c));
    return out;
}

// An empty text gives no paragraph at all, so callers pass optional sentences without testing
// them. `kind` goes into the attribute unescaped and has to be a plain class name.
std::string paragraph(std::string_view text, std::string_view kind = {}) {
    if (text.empty()) return {};
    const std::string open = kind.empty() ? "<p>" : "<p class=\"" + std::string(kind) + "\">";
    return open + htmlEscaped(text) + "</p>\n";
}

std::string timeOfDay(const std::tm& when) {
    char text[16];
    const std::size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &when);
    return std::string(text, length);
}

// The value of quantity `i` (0 to 3) and of its error, as read from the cells.
float valueOf(const context::TableOutcome& outcome, std::size_t i) { return outcome.values[static_cast<int>(i) + 1]; }
// The cells count from 1 and the four errors follow the four values, so quantity 2 has its value
// at index 3 and its error at index 7.
float errorOf(const context::TableOutcome& outcome, std::size_t i) {
    return outcome.values[static_cast<int>(i + kQuantities.size()) + 1];
}

// The three rows grow side by side in one loop, which keeps the columns aligned; their opening
// tags are written here and closed in the return.
std::string measurementsTable(const context::TableOutcome& outcome) {
    std::string head = "<tr><th scope=\"col\">Величина</th>";
    std::string values = "<tr><th scope=\"row\">значение</th>";
    std::string errors = "<tr><th scope=\"row\">абсолютная погрешность</th>";
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        head += "<th scope=\"col\">" + htmlEscaped(symbolOf(kQuantities[i])) + ", " + std::string(kUnits[i]) + "</th>";
        values += "<td>" + commaNumber(valueOf(outcome, i)) + "</td>";
        errors += "<td>" + commaNumber(errorOf(outcome, i)) + "</td>";
    }
    return "<table class=\"measurements\">\n<thead>" + head + "</tr></thead>\n<tbody>" + values + "</tr>\n" + errors +
           "</tr></tbody>\n</table>\n";
}

// σ = m·g·ΔX / (2·ΔX′·L) with the pupil's numbers, to the figure printed.
std::string coefficientFormula(const context::TableOutcome& outcome) {
    // The indices follow kQuantities, where L is 2 and ΔX′ is 3, hence the order 0, 1, 3, 2 below.
    // The result is the printed figure, not worked out here. The units matter to a reader who
    // checks it: г·м/с² is a millinewton and 1/см is 100/м, so 1 г, 3 см, 2 см and 10 см give 9,81
    // · 3 / 40 ≈ 0,736 мН/см, which is 73,6 мН/м.
    const auto number = [&](std::size_t i) { return commaNumber(valueOf(outcome, i)); };
    return "σ = m·g·ΔX / (2·ΔX′·L) = " + number(0) + " г · 9,81 м/с² · " + number(1) + " см / (2 · " + number(3) +
           " см · " + number(2) + " см) ≈ " + commaNumber(outcome.shownValue) + " мН/м";
}

// Δσ/σ term by term with the pupil's numbers, and Δσ as printed.
std::string errorFormulas(const context::TableOutcome& outcome, const ResultAnalysis& result) {
    // `ratios` shows the pupil's figures as read, `terms` the same quotients as the budget holds
    // them, rounded for print. Both run in the order of the symbols written out in the formula.
    std::string ratios, terms;
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        const std::string_view plus = i == 0 ? "" : " + ";
        ratios += std::string(plus) + commaNumber(errorOf(outcome, i)) + "/" + commaNumber(valueOf(outcome, i));
        terms += std::string(plus) + commaFigure(result.budget.terms[i].value, kTermPlace);
    }
    // The sum is rounded from its own value and not added up from the printed terms, so the last
    // figure may differ: three terms of 0.0104 print as 0,010 each, but their sum as 0,031.
    return paragraph("Δσ/σ = Δm/m + Δ(ΔX)/ΔX + ΔL/L + Δ(ΔX′)/ΔX′ = " + ratios + " = " + terms + " ≈ " +
                         commaFigure(result.budget.sum, kTermPlace),
                     "formula") +
           paragraph("Δσ = σ · Δσ/σ ≈ " + commaNumber(outcome.shownError) + " мН/м", "formula");
}

// Without a picture the caption goes too. The SVG is markup already and must not be escaped; the
// caption is plain text and is.
std::string figure(const std::string& svg, std::string_view caption) {
    if (svg.empty()) return {};
    return "<figure>" + svg + "<figcaption>" + htmlEscaped(caption) + "</figcaption></figure>\n";
}

std::string plots(const Analysis& analysis, const ResultAnalysis& result) {
    const std::string pictures =
        figure(errorBarPlot(result.coefficient, result.coefficientError, analysis.tableValue, analysis.tableValueText),
               "Результат с погрешностью и табличное значение") +
        figure(errorTermsPlot(result.budget), "Вклады в относительную погрешность ε");
    // The wrapper is left out when neither picture could be drawn, so no empty block takes up room
    // on the page.
    return pictures.empty() ? std::string() : "<div class=\"plots\">\n" + pictures + "</div>\n";
}

// Goes from the pupil's formulas to the program's line, then to the rounded result and the
// sentences about it; a sentence the analysis left empty simply drops out in paragraph().
std::string resultPart(const ReportEntry& entry, const Analysis& analysis, const ResultAnalysis& result) {
    std::string out = paragraph(coefficientFormula(entry.outcome), "formula");
    out += errorFormulas(entry.outcome, result);
    out += "<p>Программа: <samp>" + htmlEscaped(utf8Of(entry.outcome.resultLine)) + "</samp></p>\n";
    out += "<p><strong>σ = " + htmlEscaped(result.resultText) + "</strong>, " + htmlEscaped(result.relativeErrorText) +
           ".</p>\n";
    out += paragraph(result.largestTermText) + paragraph(result.advice);
    out += paragraph(analysis.tableValueLine) + paragraph(result.comparisonText);
    out += paragraph(analysis.emptyCellsText);
    return out + plots(analysis, result);
}

// For an entry without a result: there is no coefficient or error budget to show, so formulas and
// pictures are left out.
std::string verdictPart(const ReportEntry& entry, const Analysis& analysis) {
    return "<p>Программа: <samp>" + htmlEscaped(utf8Of(entry.outcome.verdict)) + "</samp></p>\n" +
           paragraph(analysis.verdictText) + paragraph(analysis.emptyCellsText) + paragraph(analysis.tableValueLine);
}

}  // namespace

// `number` and the time only label the heading, whose wording depends on whether there is a
// result.
std::string resultSection(const ReportEntry& entry, const Analysis& analysis, int number) {
    std::string out = "<section class=\"result\">\n<h2>" +
                      htmlEscaped((analysis.result ? "Результат " : "Без результата ") + std::to_string(number) + ", " +
                                  timeOfDay(entry.when)) +
                      "</h2>\n";
    out += measurementsTable(entry.outcome);
    // The optional is dereferenced only on the branch where it is set.
    out += analysis.result ? resultPart(entry, analysis, *analysis.result) : verdictPart(entry, analysis);
    return out + "</section>\n";
}

}  // namespace host
