// The range check after Enter on the button: the first value out of range,
// the question, and the Yes and No answers.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "table_runs.h"
#include "tests/support/case_names.h"

using display::ExitStatus;

namespace {

using namespace table_tests;

using Cells = std::array<std::string, 8>;

const Cells kInRange = {"10", "2", "10", "5", ".1", ".1", ".1", ".1"};

Cells with(std::size_t index, const std::string& text) {
    Cells cells = kInRange;
    cells[index - 1] = text;
    return cells;
}

// The status line from column 1 up to the end of the question.
std::string question(const std::string& message) { return message + ". Хотите изменить? (Y/N)"; }

int characterCount(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// As many characters of row 25 as the question for `message` has.
std::string statusStart(const ScriptRun& run, const std::string& message) {
    return run.textAt(25, 1, characterCount(question(message)));
}

struct ViolationCase {
    const char* name;
    Cells cells;
    const char* message;
};

void PrintTo(const ViolationCase& c, std::ostream* os) {
    *os << c.name << ": cells " << ::testing::PrintToString(c.cells) << " ask about \"" << c.message << "\"";
}

class FirstViolation : public ::testing::TestWithParam<ViolationCase> {};

TEST_P(FirstViolation, IsNamedWithTheQuestion) {
    const auto run = runScript(fillAndCheck(GetParam().cells));
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(statusStart(run, GetParam().message), question(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FirstViolation,
    ::testing::Values(
        ViolationCase{"EmptyTableStartsWithTheMass", Cells{}, "m - слишком мала"},
        ViolationCase{"MassAboveItsBound", with(1, "200.5"), "m - слишком велика"},
        ViolationCase{"EmptyTearStretch", with(2, ""), "⌂X - слишком мало"},
        ViolationCase{"TearStretchAbove", with(2, "60.01"), "⌂X - слишком велико"},
        ViolationCase{"EmptyPerimeter", with(3, ""), "L - слишком мал"},
        ViolationCase{"PerimeterAbove", with(3, "61"), "L - слишком велик"},
        ViolationCase{"WeightStretchBelow", with(4, ".99"), "⌂X' - слишком мало"},
        ViolationCase{"WeightStretchAbove", with(4, "100"), "⌂X' - слишком велико"},
        ViolationCase{"MassErrorAbove", with(5, "6.01"), "Абсолютная погpешность измерения m - слишком велика"},
        ViolationCase{"TearStretchErrorAbove", with(6, "7"), "Абсолютная погpешность измерения ⌂X - слишком велика"},
        ViolationCase{"PerimeterErrorAbove", with(7, "6.5"), "Абсолютная погpешность измерения L - слишком велика"},
        ViolationCase{"WeightStretchErrorAbove", with(8, "10"),
                      "Абсолютная погpешность измерения ⌂X' - слишком велика"},
        // the lowest index comes first
        ViolationCase{"LowestIndexFirst", Cells{"10", "2", "0", "5", "9", ".1", ".1", ".1"}, "L - слишком мал"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ValueCheck, QuestionColoursAndClearedRest) {
    const auto run = runScript(fillAndCheck(Cells{}));
    const auto& d = run.display();
    // "m - слишком мала" is 16 characters: the question follows in column 17
    EXPECT_EQ(run.textAt(25, 17, 20), ". Хотите изменить? (");
    EXPECT_EQ(d.charAt(25, 37), 'Y');
    EXPECT_EQ(d.cell(25, 37).foreground, 11);
    EXPECT_EQ(d.cell(25, 36).foreground, 7);
    EXPECT_EQ(d.cell(25, 38).foreground, 7);
    EXPECT_EQ(d.cell(25, 1).foreground, 7);
    EXPECT_EQ(run.textAt(25, 41, 40), std::string(40, ' '));
}

TEST(ValueCheck, BoundsThemselvesPass) {
    const auto run = runScript(fillAndCheck(Cells{"200", "60", "1", "60", "6", "6", "6", "0"}));
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.textAt(25, 1, 15), "Нажмите пробел.");
}

TEST(ValueCheck, OtherKeysLeaveTheQuestionWaiting) {
    const auto run = runScript(fillAndCheck(with(1, "300")) + "x{Down}{Esc} 5");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(statusStart(run, "m - слишком велика"), question("m - слишком велика"));
    EXPECT_EQ(cellText(run, 1, 1), "     300 ");
}

class NoAnswer : public ::testing::TestWithParam<const char*> {};

// The one value out of range is kept and the check goes on to the result.
TEST_P(NoAnswer, KeepsTheValueAndGoesOn) {
    const auto run = runScript(fillAndCheck(with(1, "300")) + GetParam());
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.textAt(25, 1, 15), "Нажмите пробел.");
    EXPECT_EQ(cellText(run, 1, 1), "     300 ");
}

INSTANTIATE_TEST_SUITE_P(Keys, NoAnswer, ::testing::Values("n", "N", "т", "Т"),
                         [](const auto& test) { return testing_support::caseName(test.param); });

class YesAnswer : public ::testing::TestWithParam<const char*> {};

// Yes on ΔX' empties columns 58 to 65 of row 4, puts the cursor on position
// 31 and shows the invitation one column right of where it first stood.
TEST_P(YesAnswer, EmptiesTheCellAndResumesTheEditor) {
    const auto run = runScript(fillAndCheck(with(4, "61")) + GetParam());
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.textAt(4, 56, 11), "│         │");
    EXPECT_EQ(greenSpots(run), (std::vector<std::pair<int, int>>{{4, 58}}));
    EXPECT_FALSE(buttonHighlighted(run));
    EXPECT_EQ(run.textAt(25, 1, 80), std::string(29, ' ') + "Введите числа в таблицу" + std::string(28, ' '));
    EXPECT_EQ(run.display().cell(25, 30).foreground, 15);
    // the other cells keep their values
    EXPECT_EQ(cellText(run, 1, 3), "      10 ");
    EXPECT_EQ(cellText(run, 2, 4), "      .1 ");
}

INSTANTIATE_TEST_SUITE_P(Keys, YesAnswer, ::testing::Values("{Enter}", "y", "Y", "н", "Н"),
                         [](const auto& test) { return testing_support::caseName(test.param); });

// After Yes the emptied cell takes a point even when the cursor came from a
// cell with a point (Δ(ΔX') = .1 on the way to the button).
TEST(ValueCheck, EmptiedCellTakesAPointAndTheNewValuePasses) {
    const auto run = runScript(fillAndCheck(with(4, "61.5")) + "y5.5{Down}{Down}{Enter}");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(cellText(run, 1, 4), "     5.5 ");
    EXPECT_EQ(run.textAt(25, 1, 15), "Нажмите пробел.");
}

// A value kept with No is reported again when the button is used again.
TEST(ValueCheck, EveryUseOfTheButtonStartsAgainFromTheMass) {
    const auto run =
        runScript(fillAndCheck(Cells{"300", "2", "10", "61", ".1", ".1", ".1", ".1"}) + "Ny5{Down}{Down}{Enter}");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(statusStart(run, "m - слишком велика"), question("m - слишком велика"));
    EXPECT_EQ(cellText(run, 1, 4), "       5 ");
}

// A rejected value left untouched is read back as the empty cell it now is.
TEST(ValueCheck, EmptiedCellReadsBackAsZero) {
    const auto run = runScript(fillAndCheck(with(1, "300")) + "y{Down}{Down}{Enter}");
    EXPECT_EQ(statusStart(run, "m - слишком мала"), question("m - слишком мала"));
}

}  // namespace
