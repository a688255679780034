// The analysis of an outcome: the pupil's examples rounded as schools write
// them, where the error comes from, the comparison with the table value, and
// the verdicts that leave no result.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "host/report/analysis.h"
#include "tests/report/outcomes.h"

namespace {

using Cells = std::array<std::string, table::kCellCount>;
using host::Agreement;
using host::Quantity;
using testing_support::outcomeOfCells;

// m 10 g, ΔX 1.1 cm, L 15 cm, ΔX′ 5 cm, every error 0.1: printed 71.93 ± 9.177.
const Cells kWater = {"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"};

// Stops short of aborting the test: gtest's ASSERT macros return without a value, so a function
// that returns an Analysis can only use EXPECT. A refused analysis is recorded as a failure and a
// default Analysis goes back, which is why callers check result before they dereference it.
host::Analysis analysisOf(const Cells& cells, double temperature = host::kRoomTemperature) {
    const auto analysis = host::analyse(outcomeOfCells(cells), temperature);
    // The message is streamed only when the check fails, so failure() is not called on an analysis
    // that succeeded.
    EXPECT_TRUE(analysis) << analysis.failure().message;
    return analysis ? *analysis : host::Analysis{};
}

// The terms are 0.1/10 + 0.1/1.1 + 0.1/15 + 0.1/5 = 0.1276, hence 13 %. They give Δσ = 9.18, whose
// first figure is not a 1, so one figure stays and 71.94 is rounded to units as well. The table
// value is 0.80 away, well inside 9.18.
TEST(Analysis, TheWaterDataAgreesWithTheTableValue) {
    const auto analysis = analysisOf(kWater);
    ASSERT_TRUE(analysis.result);
    const auto& result = *analysis.result;
    EXPECT_EQ(result.resultText, "(72 ± 9) мН/м");
    // The place is the power of ten of the last figure kept, shared by σ and Δσ: 0 means units, 1
    // would be tens and -2 hundredths.
    EXPECT_EQ(result.rounded.place, 0);
    EXPECT_EQ(result.relativeErrorText, "ε = 13 %");
    EXPECT_EQ(analysis.tableValueText, "72,74 мН/м");
    EXPECT_EQ(analysis.tableValueLine, "Табличное значение при 20 °C: 72,74 мН/м.");
    EXPECT_EQ(result.agreement, Agreement::within);
    EXPECT_EQ(result.comparisonText, "Результат совпадает с табличным значением в пределах погрешности.");
    EXPECT_EQ(result.budget.largest, Quantity::tearStretch);
    EXPECT_EQ(result.largestTermText, "Наибольший вклад в погрешность даёт ΔX: 71 % от ε.");
    EXPECT_EQ(result.advice, "Измерьте растяжение ΔX в момент отрыва внимательнее или возьмите более длинную резинку.");
    // All eight cells hold a number other than zero and a result exists, so the list of empty
    // cells, its sentence and the verdict must all stay blank.
    EXPECT_TRUE(analysis.emptyCells.empty());
    EXPECT_EQ(analysis.emptyCellsText, "");
    EXPECT_EQ(analysis.verdictText, "");
}

// The stored figures, not the printed ones: 71.93 ± 9.177 is printed, the
// table holds 0.7194 and 0.09178.
TEST(Analysis, WorksFromTheStoredFiguresInMilliNewtonsPerMetre) {
    // The outcome is kept in a variable because the checks below compare the analysis with its
    // stored fields.
    const auto outcome = outcomeOfCells(kWater);
    const auto analysis = host::analyse(outcome);
    ASSERT_TRUE(analysis && analysis->result);
    const auto& result = *analysis->result;
    // The comparison is exact, so the order matters: the stored figure is widened to double first
    // and multiplied by 100 afterwards. Multiplying in single precision could round differently
    // and break the equality.
    EXPECT_EQ(result.coefficient, 100 * static_cast<double>(outcome.coefficient));
    EXPECT_EQ(result.coefficientError, 100 * static_cast<double>(outcome.coefficientError));
    // The tolerances are tight enough to tell stored figures from printed ones: 71.93 lies 0.01
    // from 71.94, ten times what is allowed, and 9.177 lies 0.0008 from 9.1778, eight times what
    // is allowed.
    EXPECT_NEAR(result.coefficient, 71.94, 0.001);
    EXPECT_NEAR(result.coefficientError, 9.1778, 0.0001);
    EXPECT_NEAR(result.relativeError, 0.127576, 1e-6);
    // Δm/m, Δ(ΔX)/ΔX, ΔL/L, Δ(ΔX′)/ΔX′ from the values as read.
    const double error = 0.1f;
    // The operands are floats, as the cells are read, but the division is done in double because
    // error is one. Writing 0.1 or 1.1 as double literals would give slightly different quotients,
    // and the exact comparison in the loop would fail.
    const std::array<double, 4> terms = {error / 10.0f, error / 1.1f, error / 15.0f, error / 5.0f};
    for (std::size_t i = 0; i < terms.size(); ++i) {
        EXPECT_EQ(result.budget.terms[i].value, terms[i]);
        EXPECT_EQ(result.budget.terms[i].quantity, host::kQuantities[i]);
    }
    // The share is a term divided by the sum of the terms: 0.090909 / 0.127576 = 0.7126.
    EXPECT_NEAR(result.budget.terms[1].share, 0.7126, 0.0001);
    // The distance is counted in Δσ from the unrounded table value. Starting from the printed
    // 72,74 would give 0.80 / 9.1778 = 0.0872, outside this tolerance.
    EXPECT_NEAR(result.distance, 0.0867, 0.0001);
}

// One row of the examples: the eight cells as typed, four values followed by their four errors in
// the same order, and what the analysis must write about them.
struct ExampleCase {
    // This becomes the end of the gtest test name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    Cells cells;
    const char* resultText;
    const char* relativeErrorText;
    const char* largestTermText;
    Agreement agreement;
    const char* comparisonText;
};

// gtest finds this by argument-dependent lookup when it describes a parameter, so it has to stay
// in the namespace of ExampleCase. Without it the parameter would be shown as raw bytes.
void PrintTo(const ExampleCase& c, std::ostream* out) { *out << c.name << ": " << c.resultText; }

class AnalysisExamples : public ::testing::TestWithParam<ExampleCase> {};

// Takes a row from cells to sentences. For the row Example, Δσ = 17.658 starts with a 1 and keeps
// two figures, 18, so σ = 196.2 becomes 196. The unrounded figures give the distance: (196.2 −
// 72.74) / 17.658 = 6.99, written 7,0.
TEST_P(AnalysisExamples, RoundsNamesAndCompares) {
    const auto& c = GetParam();
    const auto analysis = analysisOf(c.cells);
    ASSERT_TRUE(analysis.result);
    EXPECT_EQ(analysis.result->resultText, c.resultText);
    EXPECT_EQ(analysis.result->relativeErrorText, c.relativeErrorText);
    EXPECT_EQ(analysis.result->largestTermText, c.largestTermText);
    // The enum and the sentence are checked separately, so a wrong text cannot hide behind a right
    // decision.
    EXPECT_EQ(analysis.result->agreement, c.agreement);
    EXPECT_EQ(analysis.result->comparisonText, c.comparisonText);
}

// A result inside the interval gets this fixed sentence with no number in it; only one outside
// states its distance in Δσ.
constexpr const char* kWithin = "Результат совпадает с табличным значением в пределах погрешности.";

// The table's own examples (their printed lines in the comments).
INSTANTIATE_TEST_SUITE_P(TableExamples, AnalysisExamples,
                         ::testing::Values(
                             // 196.2 ± 17.657: a first figure 1 keeps two figures.
                             ExampleCase{"Example",
                                         {"10", "2", "10", "5", ".1", ".1", ".1", ".1"},
                                         "(196 ± 18) мН/м",
                                         "ε = 9 %",
                                         "Наибольший вклад в погрешность даёт ΔX: 56 % от ε.",
                                         Agreement::outside,
                                         "Результат отличается от табличного значения на 7,0 Δσ."},
                             // 408.75 ± 139.656: the error's two figures reach the tens.
                             ExampleCase{"OddLength",
                                         {"20", "3", "12", "6", "1", ".5", ".5", ".5"},
                                         "(410 ± 140) мН/м",
                                         "ε = 34 %",
                                         "Наибольший вклад в погрешность даёт ΔX: 49 % от ε.",
                                         Agreement::outside,
                                         "Результат отличается от табличного значения на 2,4 Δσ."},
                             // 98.1 ± 137.339: the value rounds up to the next power of ten.
                             ExampleCase{"ErrorLargerThanTheValue",
                                         {"10", "1", "10", "5", "1", "1", "1", "1"},
                                         "(100 ± 140) мН/м",
                                         "ε = 140 %",
                                         "Наибольший вклад в погрешность даёт ΔX: 71 % от ε.",
                                         Agreement::within,
                                         kWithin},
                             // Only Δ(ΔX) given: it is the whole of ε.
                             ExampleCase{"OneErrorOnly",
                                         {"10", "1.1", "15", "5", "", ".1", "", ""},
                                         "(72 ± 7) мН/м",
                                         "ε = 9 %",
                                         "Наибольший вклад в погрешность даёт ΔX: 100 % от ε.",
                                         Agreement::within,
                                         kWithin},
                             // Δm/m and Δ(ΔX′)/ΔX′ are both 0.05: the first of them is named.
                             ExampleCase{"ATieNamesTheFirst",
                                         {"10", "1.1", "15", "5", ".5", "", "", ".25"},
                                         "(72 ± 7) мН/м",
                                         "ε = 10 %",
                                         "Наибольший вклад в погрешность даёт m: 50 % от ε.",
                                         Agreement::within,
                                         kWithin}),
                         [](const auto& test) { return std::string(test.param.name); });

// Every row makes a different term the largest. An error of 1 g gives m 1/10 = 0.1, just above the
// 0.0909 of ΔX; an error of 3 gives L 3/15 = 0.2; an error of 2 gives ΔX′ 2/5 = 0.4. Changing a
// cell here can hand the lead to another quantity and so change the advice expected.
TEST(Analysis, EachQuantityHasItsAdvice) {
    const struct {
        Cells cells;
        Quantity largest;
        const char* advice;
    } cases[] = {
        {{"10", "1.1", "15", "5", "1", ".1", ".1", ".1"},
         Quantity::mass,
         "Взвесьте груз на весах с меньшей ценой деления или возьмите груз потяжелее."},
        {kWater, Quantity::tearStretch,
         "Измерьте растяжение ΔX в момент отрыва внимательнее или возьмите более длинную резинку."},
        {{"10", "1.1", "15", "5", ".1", ".1", "3", ".1"},
         Quantity::perimeter,
         "Измерьте периметр рамки L точнее, по миллиметровым делениям линейки, или возьмите рамку побольше."},
        {{"10", "1.1", "15", "5", ".1", ".1", ".1", "2"},
         Quantity::weightStretch,
         "Измерьте растяжение ΔX′ под грузом точнее, когда груз перестанет качаться, или возьмите груз "
         "потяжелее, чтобы резинка растянулась сильнее."},
    };
    // A row without a result ends the whole test at the ASSERT, so the rows after it are not
    // tried.
    for (const auto& c : cases) {
        const auto analysis = analysisOf(c.cells);
        ASSERT_TRUE(analysis.result);
        EXPECT_EQ(analysis.result->budget.largest, c.largest);
        EXPECT_EQ(analysis.result->advice, c.advice);
    }
}

// With every error cell empty there is nothing to round by nor to compare
// with: σ keeps three figures, and the pupil is asked for the errors.
TEST(Analysis, WithoutAnyErrorTheResultStandsAlone) {
    // σ goes as m·ΔX / (L·ΔX′), so from the 71.94 of the water data these cells give 71.94 ·
    // (1/3600) / (11/75) = 0.13625, which is 0,136 to three figures.
    const auto analysis = analysisOf({"1", "1", "60", "60", "", "", "", ""});  // printed .13 ± 0
    ASSERT_TRUE(analysis.result);
    const auto& result = *analysis.result;
    EXPECT_EQ(result.resultText, "0,136 мН/м");
    EXPECT_EQ(result.relativeErrorText, "ε = 0 %");
    // All terms are zero, so none is named as the largest, and the sentence that would name it is
    // left blank.
    EXPECT_FALSE(result.budget.largest);
    EXPECT_EQ(result.largestTermText, "");
    EXPECT_EQ(result.advice, "Оцените погрешности измерений: без них результат не с чем сравнить.");
    // This third state is needed because a zero Δσ gives no interval to be inside of and nothing
    // to divide the distance by.
    EXPECT_EQ(result.agreement, Agreement::unknown);
    EXPECT_EQ(result.comparisonText, "Без погрешности нельзя сказать, совпадает ли результат с табличным значением.");
    // The terms sum to zero, so a plain term / sum would be 0/0. The check demands a real 0, as
    // NaN compares unequal to it.
    for (const auto& term : result.budget.terms) EXPECT_EQ(term.share, 0);
    EXPECT_EQ(analysis.emptyCellsText, "Пустые ячейки: погрешности Δm, Δ(ΔX), ΔL, Δ(ΔX′).");
}

// Rounded to whole percent, 0.07 % would read as 0 %, which is what a table with no errors at all
// gets; the text gives a bound instead. Δσ = 71.94 · 0.01/15 = 0.048 rounds to 0,05, so σ keeps
// two decimals too.
TEST(Analysis, AVerySmallErrorIsBelowHalfAPercent) {
    const auto analysis = analysisOf({"10", "1.1", "15", "5", "", "", ".01", ""});
    ASSERT_TRUE(analysis.result);
    EXPECT_EQ(analysis.result->relativeErrorText, "ε < 0,5 %");  // 0.01 / 15: 0.07 %
    EXPECT_EQ(analysis.result->resultText, "(71,94 ± 0,05) мН/м");
}

// The rows 0 and 100 are the ends of the accepted range and must both be accepted. The temperature
// is written with a decimal comma only where it has a fraction: 25, but 22,5.
TEST(Analysis, TheTableValueFollowsTheRoomsTemperature) {
    const struct {
        double celsius;
        const char* line;
    } cases[] = {
        {25, "Табличное значение при 25 °C: 71,97 мН/м."},
        {22.5, "Табличное значение при 22,5 °C: 72,36 мН/м."},
        {0, "Табличное значение при 0 °C: 75,65 мН/м."},
        {100, "Табличное значение при 100 °C: 58,91 мН/м."},
    };
    for (const auto& c : cases) EXPECT_EQ(analysisOf(kWater, c.celsius).tableValueLine, c.line);
}

// The comparison moves with the table value: 408.75 ± 139.66 is 2.41 Δσ from
// 72.74 at 20 °C and 2.48 Δσ from 62.67 at 80 °C.
TEST(Analysis, TheDistanceIsCountedFromTheTableValueAtThatTemperature) {
    // The two distances differ in the one decimal that is written, 2,4 at 20 °C and 2,5 at 80 °C,
    // so a comparison fixed to room temperature would fail here.
    const auto analysis = analysisOf({"20", "3", "12", "6", "1", ".5", ".5", ".5"}, 80);
    ASSERT_TRUE(analysis.result);
    EXPECT_EQ(analysis.tableValueText, "62,67 мН/м");
    EXPECT_EQ(analysis.result->comparisonText, "Результат отличается от табличного значения на 2,5 Δσ.");
}

// A temperature out of range makes analyse itself fail, with no Analysis at all, whereas cells
// that cannot be reckoned with still give one that carries a verdict. The call is made directly
// because analysisOf would count the refusal as a test failure.
TEST(Analysis, ATemperatureOutsideTheRangeIsRefused) {
    for (const double celsius : {-1.0, 100.5}) {
        const auto analysis = host::analyse(outcomeOfCells(kWater), celsius);
        // The ASSERT guards the next line, which reads the failure and needs one to be there.
        ASSERT_FALSE(analysis) << celsius;
        EXPECT_NE(analysis.failure().message.find("outside 0 to 100 °C"), std::string::npos);
    }
}

struct VerdictCase {
    const char* name;
    Cells cells;
    const char* verdictText;
    // Covers typed zeros as well as empty cells, in a sentence of their own.
    const char* emptyCellsText;
    // Counted from 1 in table order: 1 to 4 are the values, 5 to 8 their errors. Typed zeros are
    // included.
    std::vector<int> emptyCells;  // their indices
};

void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.name << ": " << c.verdictText; }

class VerdictAnalysis : public ::testing::TestWithParam<VerdictCase> {};

// The verdict names only the missing values, while the list of cells names missing errors too. An
// empty error does not prevent a result by itself; a missing value does.
TEST_P(VerdictAnalysis, SaysWhyAndWhichCellsWereEmpty) {
    const auto& c = GetParam();
    const auto analysis = analysisOf(c.cells);
    EXPECT_FALSE(analysis.result);
    EXPECT_EQ(analysis.verdictText, c.verdictText);
    EXPECT_EQ(analysis.emptyCellsText, c.emptyCellsText);
    std::vector<int> indices;
    for (const auto& cell : analysis.emptyCells) {
        indices.push_back(cell.cellIndex);
        // A value and its error stand four cells apart and belong to one quantity: cell 3 is L and
        // cell 7 is ΔL.
        EXPECT_EQ(cell.quantity, host::quantityOfCell(cell.cellIndex));
        EXPECT_EQ(cell.error, cell.cellIndex > 4);
        // A listed cell counts as zero, so any text in it must have been a typed zero: ".0" in
        // cell 4 sets the flag, an empty cell 1 does not. The index is lowered by one because the
        // array counts from 0.
        EXPECT_EQ(cell.typedZero, !c.cells[static_cast<std::size_t>(cell.cellIndex - 1)].empty());
    }
    // Comparing the whole vector checks the number of cells and their ascending order together.
    EXPECT_EQ(indices, c.emptyCells);
    // The table value depends on the temperature alone, so it is there even when σ is not.
    EXPECT_EQ(analysis.tableValueText, "72,74 мН/м");
}

// The text groups cells by kind, the index list does not: with 1 and 7 empty and 4 and 8 zero, the
// sentence about empty cells comes first and the one about zeros second, yet the indices stay 1,
// 4, 7, 8. BeyondReckoning shows that a result can be lacking with no cell listed.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, VerdictAnalysis,
    ::testing::Values(
        VerdictCase{"EveryCellEmpty",
                    {"", "", "", "", "", "", "", ""},
                    "Коэффициент не вычислен: не заданы значения m, ΔX, L, ΔX′.",
                    "Пустые ячейки: значения m, ΔX, L, ΔX′; погрешности Δm, Δ(ΔX), ΔL, Δ(ΔX′).",
                    {1, 2, 3, 4, 5, 6, 7, 8}},
        VerdictCase{"AZeroTypedForL",
                    {"10", "1.1", "0", "5", ".1", ".1", ".1", ".1"},
                    "Коэффициент не вычислен: не задано значение L.",
                    "Ноль в ячейках: значение L.",
                    {3}},
        VerdictCase{"EmptyAndZeroCellsOfBothKinds",
                    {"", "1.1", "15", ".0", ".1", ".1", "", "0"},
                    "Коэффициент не вычислен: не заданы значения m, ΔX′.",
                    "Пустые ячейки: значение m; погрешность ΔL. Ноль в ячейках: значение ΔX′; погрешность Δ(ΔX′).",
                    {1, 4, 7, 8}},
        VerdictCase{"OnlyTheMassMissing",
                    {"", "1.1", "15", "5", "", ".1", ".1", ".1"},
                    "Коэффициент не вычислен: не задано значение m.",
                    "Пустые ячейки: значение m; погрешность Δm.",
                    {1, 5}},
        // Kept far outside their ranges, the figures go beyond what the program holds.
        VerdictCase{"BeyondReckoning",
                    {"9999999", "9999999", ".000001", ".000001", "9999999", "9999999", "9999999", "9999999"},
                    "Коэффициент не вычислен: значения далеко вне пределов, программа не может с ними считать.",
                    "",
                    {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
