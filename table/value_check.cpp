/*
 * Compares the table's values with their limits in index order and, for one outside them, asks on
 * the status line whether to change it. Yes empties the cell, puts the editor's cursor there and
 * ends the check at once; No keeps the value and goes on to the next. Each answer is also recorded
 * in the table's state. The check itself does not look at earlier answers: a new call starts at
 * the first value and asks again about one that was kept.
 */
#include "table/value_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "display/colours.h"
#include "display/cp866.h"
#include "table/limit_table.h"
#include "table/table_geometry.h"
#include "table/table_screen.h"

namespace table {

namespace colour = display::colour;

using namespace display::literals;

namespace {

constexpr std::string_view kCheckText = "Пpовеpка значений"_cp;
constexpr int kResumeColumn = 30;
constexpr int kRowWidth = 80;

// The Cyrillic letters lie on the Y and N keys of the Russian keyboard layout, so an answer counts
// in either layout. Enter counts as Yes.
constexpr std::array<std::string_view, 5> kYesAnswers = {"\r", "y", "Y", "н"_cp, "Н"_cp};
constexpr std::array<std::string_view, 4> kNoAnswers = {"n", "N", "т"_cp, "Т"_cp};

enum class Answer { yes, no };

void showCheckText(display::Display& display) {
    display.setColors(colour::lightGrey, colour::black);
    showStatus(display, kCheckText);
}

// The text that names the value, or nothing when it lies within its bounds
// (a value equal to a bound passes).
std::optional<std::string_view> rangeMessage(float value, const LimitRow& limit) {
    if (value < limit.lower) return limit.tooSmall;
    if (value > limit.upper) return limit.tooLarge;
    return std::nullopt;
}

void askToChange(display::Display& display, std::string_view message) {
    display.moveCursor(kStatusRow, 1);
    display.printText(message);
    // Taken before the padding, because the blanks move the cursor on.
    const int afterMessage = display.cursorColumn();
    // Blanks out the rest of the row so nothing of the check text stays. A message of 18
    // characters is followed by 62 blanks, and the question then starts at column 19.
    display.printText(std::string(static_cast<std::size_t>(kRowWidth) - message.size(), ' '));
    display.moveCursor(kStatusRow, afterMessage);
    display.printText(kChangeQuestion);
    display.setColors(colour::lightCyan, colour::black);
    display.printText("Y");
    display.setColors(colour::lightGrey, colour::black);
    display.printText("/N)");
}

// Waits for one of the nine answers; every other key is ignored.
Answer waitForAnswer(context::Program& program) {
    // A reference into the program's state: the accepted key stays there after the return.
    auto& keyText = program.state.keyText;
    const auto isOneOf = [&](const auto& answers) {
        return std::find(answers.begin(), answers.end(), keyText) != answers.end();
    };
    for (;;) {
        keyText = program.keyboard().pollKey();
        if (isOneOf(kYesAnswers)) return Answer::yes;
        if (isOneOf(kNoAnswers)) return Answer::no;
    }
}

// Empties the cell's seven typing positions and the blank after them, and
// puts the editor's cursor on its first position.
void reopenCell(context::Program& program, int cellIndex) {
    auto& display = program.display();
    const int tableRow = tableRowOfCell(cellIndex);
    const int column = columnOfCell(cellIndex);
    // Also sets light grey on black, the colours in which the blanks below are written.
    showCheckText(display);
    // One past the sign column, which this leaves as it is. The stored measurement is not touched
    // here either.
    display.moveCursor(screenRowOf(tableRow), signColumnOf(column) + 1);
    display.printLine("        ");

    auto& cursor = program.state.table.cursor;
    // Current and previous place are set alike, so the cursor state holds no move from the button
    // to the cell.
    cursor.row = cursor.previousRow = tableRow;
    cursor.position = cursor.previousPosition = firstPositionOf(column);
    cursor.pointMark = 0;

    display.setColors(colour::white, colour::black);
    showStatus(display, kInvitation, kResumeColumn);
}

}  // namespace

CheckOutcome checkValues(context::Program& program) {
    auto& display = program.display();
    showCheckText(display);
    for (int i = 1; i <= kCellCount; ++i) {
        // measurements counts from 1 and LimitTable from 0: cell 1 is checked against row 0.
        const auto message =
            rangeMessage(program.state.table.measurements[i], LimitTable[static_cast<std::size_t>(i - 1)]);
        if (message) {
            askToChange(display, *message);
            const Answer answer = waitForAnswer(program);
            // Recorded before the answer is acted on, since Yes leaves the loop.
            program.state.table.answers.push_back({i, answer == Answer::yes});
            if (answer == Answer::yes) {
                reopenCell(program, i);
                return CheckOutcome::changeRequested;
            }
        }
        // After a No this replaces the question with the check text again.
        showCheckText(display);
    }
    return CheckOutcome::allChecked;
}

}  // namespace table
