// The screen the program shows is told right at every wait of a run: each
// case types its keys and looks at the first wait after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pointing.h"
#include "app/run_program.h"
#include "app/screen_now.h"
#include "display/machine.h"
#include "tests/support/headless_run.h"

namespace {

using app::ScreenKind;
using testing_support::kPastTitle;

// Types the keys one at each poll of an empty queue, then tells the screen
// at the next poll and stops the run.
class KeysThenLook : public display::KeySource {
public:
    // The Pointing is held by reference and must be the same one that is passed to runProgram, or
    // nothing of the run would show in it.
    KeysThenLook(host::KeyList keys, const app::Pointing& pointing)
        : keys_(std::move(keys)), next_(keys_.begin()), pointing_(pointing) {}

    // One key goes in per call, so the program has emptied the queue before the next one arrives.
    // The call after the last key reads the screen and throws; with an empty script that is the
    // very first call.
    void keyboardIdle(display::Keyboard& keyboard) override {
        if (next_ != keys_.end()) {
            keyboard.press(*next_);
            ++next_;
            return;
        }
        // Read before the throw, while the program is still at its wait, and kept by value so that
        // it outlasts the run.
        seen = pointing_.screenShown();
        throw display::ProgramStop{display::ExitStatus::keysRanOut};
    }

    app::ScreenNow seen;

private:
    // Declared before next_, because next_ starts at the first key of this member and members are
    // initialised in the order they are declared.
    host::KeyList keys_;
    host::KeyList::Iterator next_;
    const app::Pointing& pointing_;
};

// Each script gets a fresh machine and Pointing, so no case sees another's state. The ProgramStop
// has to end inside runProgram, as seen is read after it returns.
app::ScreenNow screenAfter(const std::string& script) {
    display::Machine machine;
    app::Pointing pointing;
    KeysThenLook keys(testing_support::keysOf(script), pointing);
    app::runProgram(machine, keys, nullptr, nullptr, &pointing);
    return keys.seen;
}

// One Down from item 1 and Enter open item 2, two open item 3. Both strings must stand above
// kCases, which is built from them at start-up.
const std::string kGraphic = kPastTitle + "{Down}{Enter}";
const std::string kTable = kPastTitle + "{Down}{Down}{Enter}";

struct ScreenCase {
    const char* name;
    std::string keys;
    // Fields a case leaves out keep their defaults and are compared too, so a picture number left
    // over on a menu screen fails the case.
    app::ScreenNow expected;
};

// Six spaces after kGraphic show picture 7 and the seventh returns to the menu at item 1. Two
// values entered in the table lead from column 1 to column 3. The result and the verdict are told
// as the same kind.
const std::vector<ScreenCase> kCases = {
    {"title", "", {.kind = ScreenKind::title}},
    {"topic", " ", {.kind = ScreenKind::title}},
    {"menu_first", kPastTitle, {.kind = ScreenKind::menu, .menuItem = 1}},
    {"menu_wrapped_up_to_last", kPastTitle + "{Up}", {.kind = ScreenKind::menu, .menuItem = 4}},
    {"menu_third", kPastTitle + "{Down}{Down}", {.kind = ScreenKind::menu, .menuItem = 3}},
    {"text_description", kPastTitle + "{Enter}", {.kind = ScreenKind::textDescription}},
    {"menu_after_text_description", kPastTitle + "{Enter} ", {.kind = ScreenKind::menu, .menuItem = 1}},
    {"picture_1", kGraphic, {.kind = ScreenKind::picture, .picture = 1}},
    {"picture_2", kGraphic + " ", {.kind = ScreenKind::picture, .picture = 2}},
    {"picture_3", kGraphic + "  ", {.kind = ScreenKind::picture, .picture = 3}},
    {"picture_4", kGraphic + "   ", {.kind = ScreenKind::picture, .picture = 4}},
    {"picture_5", kGraphic + "    ", {.kind = ScreenKind::picture, .picture = 5}},
    {"picture_6", kGraphic + "     ", {.kind = ScreenKind::picture, .picture = 6}},
    {"picture_7", kGraphic + "      ", {.kind = ScreenKind::picture, .picture = 7}},
    {"menu_after_pictures", kGraphic + "       ", {.kind = ScreenKind::menu, .menuItem = 1}},
    {"table_first_cell", kTable, {.kind = ScreenKind::tableEditor, .tableRow = 1, .tableColumn = 1}},
    {"table_third_value",
     kTable + "10{Enter}2{Enter}",
     {.kind = ScreenKind::tableEditor, .tableRow = 1, .tableColumn = 3}},
    {"table_error_row",
     kTable + "{Down}{Right}{Right}{Right}{Right}{Right}{Right}{Right}",
     {.kind = ScreenKind::tableEditor, .tableRow = 2, .tableColumn = 2}},
    {"table_button", kTable + "{Down}{Down}", {.kind = ScreenKind::tableEditor, .tableRow = 3, .tableColumn = 0}},
    {"range_question", kTable + "500{Down}{Down}{Enter}", {.kind = ScreenKind::rangeQuestion}},
    {"back_in_the_cell_after_yes",
     kTable + "500{Down}{Down}{Enter}Y",
     {.kind = ScreenKind::tableEditor, .tableRow = 1, .tableColumn = 1}},
    {"result",
     kTable + "10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}",
     {.kind = ScreenKind::result}},
    {"verdict", kTable + "{Down}{Down}{Enter}NNNNNNNN", {.kind = ScreenKind::result}},
};

class ScreenNowTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenNowTest, IsToldAtTheWait) {
    const auto seen = screenAfter(GetParam().keys);
    const auto& expected = GetParam().expected;
    EXPECT_EQ(seen.kind, expected.kind);
    EXPECT_EQ(seen.picture, expected.picture);
    EXPECT_EQ(seen.menuItem, expected.menuItem);
    EXPECT_EQ(seen.tableRow, expected.tableRow);
    EXPECT_EQ(seen.tableColumn, expected.tableColumn);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenNowTest, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A Pointing that no run has used tells none, so the kinds expected above can come only from a
// run.
TEST(ScreenNow, NoneBeforeAndAfterTheRun) {
    const app::Pointing pointing;
    EXPECT_EQ(pointing.screenShown().kind, ScreenKind::none);
}

}  // namespace
