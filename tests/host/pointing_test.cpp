// A click in a key script types the keys a pupil would type for the same
// intent: on every screen of a run, the screen after the click is the screen
// after those keys; a click that means nothing leaves the screen as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_run.h"

namespace {

using testing_support::kPastTitle;
using testing_support::runScript;
using testing_support::ScriptRun;

// The menu opens with its first item chosen, so two Downs reach the third, which is the table, and
// Enter opens it.
const std::string kToTable = kPastTitle + "{Down}{Down}{Enter}";
// Enter steps from one cell to the next, four values and then four errors. The last Down leaves
// the errors for the button under them, and Enter presses it.
const std::string kWaterResult =
    kToTable + "10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
// m out of its range (1 to 200): the range question is asked.
const std::string kRangeQuestion = kToTable + "500{Down}{Down}{Enter}";

// The columns of the two letters depend on the question's wording, so a case names the letter and
// the test looks it up on the screen. Real columns begin at 1, so the negative marks cannot be
// taken for one.
constexpr int kOnYes = -1;  // the column of the question's "Y"
constexpr int kOnNo = -2;   // the column of the question's "N"

// Gives an empty string for n of 0 or less.
std::string times(int n, const std::string& key) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}

// One screen, one click on it and the keys that must have the same effect. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct PointCase {
    const char* name;
    std::string before;  // the keys that reach the screen
    int row;
    int column;        // or kOnYes, kOnNo
    std::string keys;  // what the click stands for; empty: nothing
};

// Menu items stand on rows 8 to 11 inside a frame, and Up from the first wraps to the last. In the
// table a column is 7 cursor steps wide, which gives the counts of arrows. After typing 12 the
// cursor is at step 2 and the third error begins at step 14, so the click equals Down and 12
// Rights; from the fourth column back to the first it is 3 * 7 = 21 Lefts. kToTable must stay
// above this list, since both are initialised in the order they are written.
const std::vector<PointCase> kCases = {
    {"title", "", 5, 5, " "},
    {"topic", " ", 20, 70, " "},
    {"menu_first_to_third", kPastTitle, 10, 30, "{Down}{Down}{Enter}"},
    {"menu_first_to_second", kPastTitle, 9, 22, "{Down}{Enter}"},
    {"menu_third_to_first", kPastTitle + "{Down}{Down}", 8, 50, "{Up}{Up}{Enter}"},
    {"menu_last_itself", kPastTitle + "{Up}", 11, 40, "{Enter}"},
    {"menu_frame_top", kPastTitle, 7, 30, ""},
    {"menu_frame_side", kPastTitle, 9, 21, ""},
    {"menu_frame_bottom", kPastTitle + "{Down}", 12, 30, ""},
    {"menu_outside_frame", kPastTitle, 9, 60, ""},
    {"text_description", kPastTitle + "{Enter}", 3, 3, " "},
    {"picture_1", kPastTitle + "{Down}{Enter}", 1, 1, " "},
    {"picture_4", kPastTitle + "{Down}{Enter}   ", 25, 80, " "},
    {"picture_7", kPastTitle + "{Down}{Enter}      ", 12, 40, " "},
    {"table_start_to_errors_third", kToTable + "12", 6, 50, "{Down}" + times(12, "{Right}")},
    {"table_start_to_own_cell", kToTable + "12", 4, 27, "{Left}{Left}"},
    {"table_last_column_to_first", kToTable + "{Enter}{Enter}{Enter}", 4, 35, times(21, "{Left}")},
    {"table_errors_to_values", kToTable + "{Enter}{Enter}{Enter}{Enter}", 4, 40, "{Up}" + times(7, "{Right}")},
    {"table_button_to_value", kToTable + "5{Down}{Down}", 4, 28, "{Up}{Up}{Left}"},
    {"table_button_to_error", kToTable + "{Right}{Down}{Down}", 6, 60, "{Up}" + times(20, "{Right}")},
    {"table_button_from_values", kToTable + "10", 9, 60, "{Down}{Down}{Enter}"},
    {"table_button_from_errors", kToTable + "{Down}3", 8, 57, "{Down}{Enter}"},
    {"table_button_itself", kToTable + "{Down}{Down}", 8, 65, "{Enter}"},
    {"table_empty_area", kToTable, 11, 5, ""},
    {"table_grid_line", kToTable + "7", 4, 26, ""},
    {"table_heading", kToTable, 2, 30, ""},
    {"table_legend", kToTable, 14, 10, ""},
    {"range_question_yes", kRangeQuestion, 25, kOnYes, "Y"},
    {"range_question_no", kRangeQuestion, 25, kOnNo, "N"},
    {"range_question_elsewhere", kRangeQuestion, 25, 2, ""},
    {"range_question_cell", kRangeQuestion, 4, 40, ""},
    {"result", kWaterResult, 1, 1, " "},
    {"verdict", kToTable + "{Down}{Down}{Enter}NNNN", 9, 60, " "},
};

class PointingTest : public ::testing::TestWithParam<PointCase> {};

// All 25 rows as one string, a line for each, so that a failed comparison shows which rows differ.
std::string screenText(const ScriptRun& run) {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += run.rowText(row) + "\n";
    return text;
}

// The column where `mark` stands on the status line of `run`, in cells.
int statusColumnOf(const ScriptRun& run, const std::string& mark) {
    // The letter alone could also occur in the words of the question. Asking for the character
    // after it, "/" for Y and ")" for N, picks out the one in "(Y/N)".
    for (int column = 1; column <= 80; ++column)
        if (run.textAt(25, column, 1) == mark && run.textAt(25, column + 1, 1) == (mark == "Y" ? "/" : ")"))
            return column;
    // No column is 0, so the caller can tell that the mark was not found.
    return 0;
}

// Makes three separate runs from the start: up to the screen, then the same with the click, then
// the same with the keys. The first one also supplies the place of Y or N and the picture to
// compare against.
TEST_P(PointingTest, AClickGivesTheScreenOfItsKeys) {
    const auto& c = GetParam();
    const ScriptRun before = runScript(c.before);
    int column = c.column;
    if (column == kOnYes) column = statusColumnOf(before, "Y");
    if (column == kOnNo) column = statusColumnOf(before, "N");
    // Stops here when the lookup gave 0, before a click is built from a column that does not
    // exist.
    ASSERT_GT(column, 0) << "the question shows no (Y/N)";

    // The click is appended to the script as one more key, row first and then column.
    const ScriptRun clicked =
        runScript(c.before + "{Click:" + std::to_string(c.row) + "," + std::to_string(column) + "}");
    const ScriptRun typed = runScript(c.before + c.keys);
    EXPECT_EQ(clicked.exitStatus, typed.exitStatus);
    EXPECT_EQ(screenText(clicked), screenText(typed));
    // The pixels also show what the text cannot, such as pictures. The comparison stands inside
    // EXPECT_TRUE so that a failure prints a short message and not two whole screens.
    EXPECT_TRUE(clicked.display().framebuffer() == typed.display().framebuffer()) << "the pixels differ";
    // The keys mean something there: without them the screen stays as before.
    if (!c.keys.empty()) EXPECT_FALSE(typed.display().framebuffer() == before.display().framebuffer());
    else EXPECT_TRUE(clicked.display().framebuffer() == before.display().framebuffer());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, PointingTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A click is one key of the script: the outputs are written as for keys.
TEST(PointingCommand, ClickWritesTheScreenshotAndTextOfItsKeys) {
    const auto dir = testing_support::freshTempDir("pointing");
    // Both outputs take their file name from the same word, so the two runs do not overwrite each
    // other.
    const auto run = [&](const std::string& script, const std::string& name) {
        return testing_support::runProgramCommand({"--headless", "--keys", script, "--screenshot",
                                                   dir + "/" + name + ".png", "--text", dir + "/" + name + ".txt"});
    };
    EXPECT_EQ(run(kToTable + "{Click:6,40}", "clicked").exitStatus, display::ExitStatus::keysRanOut);
    // The cell at 6,40 is the second error: one row down and one column of 7 steps to the right.
    EXPECT_EQ(run(kToTable + "{Down}" + times(7, "{Right}"), "typed").exitStatus, display::ExitStatus::keysRanOut);
    const auto clickedText = testing_support::readFile(dir + "/clicked.txt");
    // Two empty texts would compare equal, so an empty one is ruled out first.
    EXPECT_FALSE(clickedText.empty());
    EXPECT_EQ(clickedText, testing_support::readFile(dir + "/typed.txt"));
    const auto clickedPicture = testing_support::readFile(dir + "/clicked.png");
    EXPECT_FALSE(clickedPicture.empty());
    EXPECT_TRUE(clickedPicture == testing_support::readFile(dir + "/typed.png")) << "the screenshots differ";
}

struct BadClick {
    const char* name;
    const char* script;
};

class BadClickTest : public ::testing::TestWithParam<BadClick> {};

// The exit status alone could come from some other mistake on the command line, so the message
// must name the click too.
TEST_P(BadClickTest, IsRefusedAsABadCommandLine) {
    const auto result = testing_support::runProgramCommand({"--headless", "--keys", GetParam().script});
    EXPECT_EQ(result.exitStatus, display::ExitStatus::badCommandLine);
    EXPECT_NE(result.stderrText.find("bad click"), std::string::npos) << result.stderrText;
}

// Rows end at 25 and columns at 80, so 26 and 81 are the first values past the edge. 005 is
// refused for its three digits, although its value would fit. In the first case good keys come
// before the bad click, and the script is still refused.
INSTANTIATE_TEST_SUITE_P(Malformed, BadClickTest,
                         ::testing::Values(BadClick{"no_column", "  {Click:9}"}, BadClick{"row_zero", "{Click:0,5}"},
                                           BadClick{"row_26", "{Click:26,5}"}, BadClick{"column_81", "{Click:5,81}"},
                                           BadClick{"sign", "{Click:-1,5}"}, BadClick{"blank", "{Click: 5,5}"},
                                           BadClick{"three_numbers", "{Click:5,5,5}"},
                                           BadClick{"long_number", "{Click:005,5}"}, BadClick{"empty", "{Click:}"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
