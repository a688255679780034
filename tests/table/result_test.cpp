// The end of a visit: the result line or a verdict, the wait for the space
// bar, and the way back to the menu.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "table_runs.h"

using display::ExitStatus;

namespace {

using namespace table_tests;

using Cells = std::array<std::string, 8>;

// The p in these words is a Latin letter among Cyrillic ones. Strings are compared byte by byte,
// so retyping them with a Cyrillic р would make the tests fail.
const std::string kResultWords = "Коэффициэнт повеpхностного натяжения pавен";
const char* const kCoefficientWords = "Коэффициэнт повеpхностного натяжения";

// Counts the bytes that don't continue a UTF-8 sequence, which gives characters for valid text:
// "мН" is four bytes but counts as 2. Column arithmetic needs this, since size() would be too
// large.
int characterCount(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// A row holding `text` from `column` and blanks everywhere else.
std::string rowWith(int column, const std::string& text) {
    // The blanks fill the row to 80 characters: 63 characters from column 8 have 7 before and 10
    // after. The column must be at least 1 and the text must fit, or the negative count becomes a
    // huge size and the string constructor throws.
    return std::string(static_cast<std::size_t>(column - 1), ' ') + text +
           std::string(static_cast<std::size_t>(81 - column - characterCount(text)), ' ');
}

// The first four cells are the mass, the tear stretch, the perimeter and the weight stretch; the
// last four are their errors in the same order.
struct ResultCase {
    const char* name;
    Cells cells;
    const char* answers;  // to the value check
    const char* figures;  // what follows "pавен"
    int column;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name << ": cells " << ::testing::PrintToString(c.cells) << ", answers "
        << ::testing::PrintToString(std::string(c.answers)) << " give" << c.figures << " from column " << c.column;
}

class ResultLine : public ::testing::TestWithParam<ResultCase> {};

// Whole rows are compared, so stray characters beside the line fail too, and a blank row 20 tells
// a result from a two-line verdict.
TEST_P(ResultLine, CentredOnRow19InMillinewtonsPerMetre) {
    const auto& c = GetParam();
    const auto run = runScript(fillAndCheck(c.cells) + c.answers);
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.rowText(19), rowWith(c.column, kResultWords + c.figures));
    EXPECT_EQ(run.rowText(20), std::string(80, ' '));
    EXPECT_EQ(run.rowText(25), rowWith(1, "Нажмите пробел."));
    EXPECT_EQ(run.display().cell(19, c.column).foreground, 7);
}

// The figures follow 100 · 9.81 · mass · tear / (2 · perimeter · weight stretch): for Example, 981
// · 10 · 2 / (2 · 10 · 5) = 196.2. The error is that times the sum of the relative errors, .01 +
// .05 + .01 + .02 = .09, giving 17.658, shown as 17.657 because digits are cut from the stored
// value, not rounded. The start column is 40 minus half the length, with halves going to the even
// number.
INSTANTIATE_TEST_SUITE_P(
    Values, ResultLine,
    ::testing::Values(
        // 63 characters: 40 − 31.5 = 8.5 goes to the even 8
        ResultCase{"Example", {"10", "2", "10", "5", ".1", ".1", ".1", ".1"}, "", " 196.2 ± 17.657 мН/м.", 8},
        // Δσ is stored as 1.3733999…: the error is cut from that, 137.339
        ResultCase{
            "ErrorCutFromTheStoredValue", {"10", "1", "10", "5", "1", "1", "1", "1"}, "", " 98.1 ± 137.339 мН/м.", 8},
        // 65 characters: 7.5 goes to the even 8
        ResultCase{"OddLength", {"20", "3", "12", "6", "1", ".5", ".5", ".5"}, "", " 408.75 ± 139.656 мН/м.", 8},
        ResultCase{"BelowOneWithoutLeadingZero", {"1", "1", "60", "60", "", "", "", ""}, "", " .13 ± 0 мН/м.", 12},
        // water: about 72 mN/m
        ResultCase{"Water", {"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"}, "", " 71.93 ± 9.177 мН/м.", 9},
        ResultCase{
            "LargestInRange", {"200", "60", "1", "1", "6", "6", "6", "6"}, "", " 5886000 ± 7.139718E+07 мН/м.", 4},
        // far out of range but still a number
        ResultCase{"HugeButRepresentable",
                   {"9999999", "9999999", ".000001", ".000001", "", "", "", ""},
                   "NNNN",
                   " 4.904999E+28 ± 0 мН/м.",
                   8}),
    [](const auto& test) { return std::string(test.param.name); });

// Each of the two lines has its own column, because these don't follow the halving rule of the
// result line: the 36 characters of kCoefficientWords start at 20, where that rule would give 22.
struct VerdictCase {
    const char* name;
    Cells cells;
    const char* answers;
    int firstColumn;
    const char* first;
    int secondColumn;
    const char* second;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
    *os << c.name << ": cells " << ::testing::PrintToString(c.cells) << ", answers "
        << ::testing::PrintToString(std::string(c.answers)) << " give \"" << c.first << "\" / \"" << c.second << "\"";
}

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

// Row 21 must be blank as well, so a verdict that wrapped or ran on to a third line fails.
TEST_P(Verdict, TwoLinesOnRows19And20) {
    const auto& c = GetParam();
    const auto run = runScript(fillAndCheck(c.cells) + c.answers);
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.rowText(19), rowWith(c.firstColumn, c.first));
    EXPECT_EQ(run.rowText(20), rowWith(c.secondColumn, c.second));
    EXPECT_EQ(run.rowText(21), std::string(80, ' '));
    EXPECT_EQ(run.rowText(25), rowWith(1, "Нажмите пробел."));
}

const char* const kTooSmall = "слишком мал или pавен 0";
const char* const kTooLarge = "слишком велик.";
const char* const kBeyond = "нельзя вычислить: значения вне пределов.";

// A zero above the fraction line makes the coefficient too small, one below makes it too large,
// and one in both leaves nothing to say. The answers hold one letter for each cell questioned; т
// shares a key with N on the Russian layout. In the last case the error is about 9.8e37, which
// fits below 3.4e38, but a hundred times that doesn't.
INSTANTIATE_TEST_SUITE_P(
    Zeros, Verdict,
    ::testing::Values(
        VerdictCase{"EveryCellEmpty", Cells{}, "NNNN", 25, "Нельзя ничего сказать о", 19,
                    "коэффициэнте повеpxностного натяжения."},
        VerdictCase{"MassAndWeightStretchZero",
                    {"", "2", "10", "", ".1", ".1", ".1", ".1"},
                    "NN",
                    25,
                    "Нельзя ничего сказать о",
                    19,
                    "коэффициэнте повеpxностного натяжения."},
        VerdictCase{
            "MassZero", {"", "2", "10", "5", ".1", ".1", ".1", ".1"}, "N", 20, kCoefficientWords, 27, kTooSmall},
        VerdictCase{"TearStretchZero",
                    {"10", "", "10", "5", ".1", ".1", ".1", ".1"},
                    "т",
                    20,
                    kCoefficientWords,
                    27,
                    kTooSmall},
        VerdictCase{
            "PerimeterZero", {"10", "2", "", "5", ".1", ".1", ".1", ".1"}, "N", 20, kCoefficientWords, 32, kTooLarge},
        VerdictCase{"WeightStretchZero",
                    {"10", "2", "10", "", ".1", ".1", ".1", ".1"},
                    "n",
                    20,
                    kCoefficientWords,
                    32,
                    kTooLarge},
        // the error outgrows single precision
        VerdictCase{"ErrorBeyondSinglePrecision",
                    {"9999999", "9999999", ".000001", ".000001", "9999999", "9999999", "9999999", "9999999"},
                    "NNNNNNNN",
                    20,
                    kCoefficientWords,
                    19,
                    kBeyond},
        // the error fits, a hundred times it does not
        VerdictCase{"ShownErrorBeyondSinglePrecision",
                    {"9999999", "9999999", ".000001", ".000001", "", "", "99999", "99999"},
                    "NNNNNN",
                    20,
                    kCoefficientWords,
                    19,
                    kBeyond}),
    [](const auto& test) { return std::string(test.param.name); });

// The same cells as the Example case, so the result line starts at column 8 and shows 196.2.
const Cells kExample = {"10", "2", "10", "5", ".1", ".1", ".1", ".1"};

// If one of these keys ended the wait, the later ones would act on the menu and the result would
// be gone from row 19.
TEST(Result, OnlyTheSpaceBarEndsTheWait) {
    const auto run = runScript(fillAndCheck(kExample) + "{Enter}x{Up}{Down}{Esc}");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.textAt(25, 1, 15), "Нажмите пробел.");
    EXPECT_EQ(run.textAt(19, 8, 42), kResultWords);
}

TEST(Result, SpaceReturnsToTheMenuInLightGrey) {
    const auto run = runScript(fillAndCheck(kExample) + " ");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.textAt(7, 21, 31), "┌─────────── МEHЮ ────────────┐");
    EXPECT_EQ(run.display().cell(7, 21).foreground, 7);
    // The frame is 31 characters wide from column 21, so column 51 is its right edge; checking
    // both sides catches a colour changed partway through drawing.
    EXPECT_EQ(run.display().cell(12, 51).foreground, 7);
    EXPECT_EQ(run.rowText(19), std::string(80, ' '));
}

// The second visit starts empty: nothing on the screen, and no value kept
// behind the cells (ΔX is tested here without the cursor having been there).
TEST(Result, SecondVisitStartsEmpty) {
    // The space leaves the result, the next three keys open the table again, and the last group
    // tests a cell whose value was filled on the first visit. A value left over from then would
    // not bring up the "too small" message.
    const auto run = runScript(fillAndCheck(kExample) + " {Down}{Down}{Enter}" + "{Down}{Down}{Enter}N");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 4; ++column) EXPECT_EQ(cellText(run, row, column), "         ");
    EXPECT_EQ(run.rowText(19), std::string(80, ' '));
    EXPECT_EQ(run.textAt(25, 1, 17), "⌂X - слишком мало");
}

TEST(Result, SecondVisitShowsTheEmptyTableWithTheCursorOnTheMass) {
    const auto run = runScript(fillAndCheck(kExample) + " {Down}{Down}{Enter}");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    // Comparing with a list of one also fails if a second green spot is left from the first visit.
    EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{{4, 28}}));
    EXPECT_EQ(run.rowText(25), rowWith(29, "Введите числа в таблицу"));
    EXPECT_EQ(cellText(run, 1, 1), "         ");
}

// This goes through the real executable and its command line, unlike the in-process tests above,
// so it covers argument handling and the written file too.
TEST(Result, TheProgramShowsTheResultInItsTextDump) {
    const std::string textFile = testing_support::freshTempDir("result") + "/t.txt";
    const auto result = testing_support::runProgramCommand(
        {"--headless", "--keys",
         kPastTitle + "{Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}",
         "--text", textFile});
    ASSERT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    std::ifstream in(textFile);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    // An assertion rather than an expectation, because the indexes below would run past the end of
    // a shorter dump. Screen row 19 is rows[18].
    ASSERT_EQ(rows.size(), 25u);
    // The expected row is padded to 80 characters, so the dump has to keep trailing blanks.
    EXPECT_EQ(rows[18], rowWith(8, kResultWords + " 196.2 ± 17.657 мН/м."));
    EXPECT_EQ(rows[24], rowWith(1, "Нажмите пробел."));
}

}  // namespace
