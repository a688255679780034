// The text description: its lines, colours and wait.
#include <gtest/gtest.h>

#include "tests/support/headless_run.h"

using display::ExitStatus;

namespace {

using testing_support::kPastTitle;
using testing_support::runScript;

struct Line {
    int row, column;
    const char* text;
    int length;  // in characters
};

const Line kLines[] = {
    {5, 1, "Перед началом выполнения практической работы приготовте все,что для этого нyжно:", 80},
    {6, 1, "КАPКАСИК,ШTАTИВ С ЛАПКОЙ,ЛИНEЙКУ,PEЗИНКУ,НИTКУ,ГPУЗ,EМКОСTЬ С ВОДОЙ", 67},
    {7, 1, "Далее произведите опыты по определению ⌂X', ⌂X, L, где:", 55},
    {9, 6, "⌂X'-длина,на которую растянется резинка при подвешивании на нее груза", 69},
    {10, 6, "⌂X-длина,на которую растянется резинка в опыте с каркасиком", 59},
    {11, 6, "L-периметр каркасика ", 21},
    {13, 1, "Затем данные занесите в таблицу.", 32},
    {20, 30, "НАЖМИТЕ ПРОБЕЛ", 14},
};

TEST(TextDescription, LinesAtTheirPlacesInYellowOnBlack) {
    // Enter on item 1; then keys that must not end the wait
    const auto run = runScript(kPastTitle + "{Enter}{Enter}{Down}x");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    for (const auto& line : kLines) {
        EXPECT_EQ(run.textAt(line.row, line.column, line.length), line.text) << "row " << line.row;
        EXPECT_EQ(run.display().cell(line.row, line.column).foreground, 14);
        EXPECT_EQ(run.display().cell(line.row, line.column).background, 0);
        if (line.column + line.length <= 80) {
            EXPECT_EQ(run.display().charAt(line.row, line.column + line.length), 32) << "row " << line.row;
        }
    }
    // row 5 is filled to the last column, row 6 follows with no blank row
    EXPECT_NE(run.display().charAt(5, 80), 32);
    for (const int row : {1, 2, 3, 4, 8, 12, 14, 19, 21, 25}) EXPECT_EQ(run.rowText(row), std::string(80, ' '));
}

TEST(TextDescription, SpaceBringsTheMenuBackWithAYellowFrame) {
    const auto run = runScript(kPastTitle + "{Enter} ");
    ASSERT_EQ(run.exitStatus, ExitStatus::keysRanOut);
    EXPECT_EQ(run.textAt(7, 21, 31), "┌─────────── МEHЮ ────────────┐");
    EXPECT_EQ(run.display().cell(7, 21).foreground, 14);
    EXPECT_EQ(run.display().cell(8, 23).background, 1);  // item 1 highlighted again
    EXPECT_EQ(run.display().charAt(5, 1), 32);           // the description is gone
}

}  // namespace
