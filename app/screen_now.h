// Which screen the program shows now, told from the display and the state,
// for a back-end that tells the pupil about the screen (its keys, its words)
// without drawing on it. Read while the program runs or waits for a key.
#pragma once

#include "program/program.h"

namespace app {

enum class ScreenKind {
    none,             // nothing yet: the program has not drawn a screen
    title,            // the blackboard, the sponge and the topic
    menu,             // the four items in their frame
    textDescription,  // what to prepare and what to measure, in words
    picture,          // one of the seven pictures of the graphic description
    tableEditor,      // the table, its cursor in a cell or on the button
    rangeQuestion,    // the status line names a value out of range and asks
    result,           // the result or the verdict, waiting for the space bar
    closing,          // the closing picture
};

struct ScreenNow {
    ScreenKind kind = ScreenKind::none;
    int picture = 0;   // 1 to 7 on a picture of the graphic description
    int menuItem = 0;  // 1 to 4: the highlighted item on the menu
    // In the table editor: the table row under the cursor (1 values, 2
    // errors, 3 the button) and the cell's column (1 to 4; 0 on the button).
    int tableRow = 0;
    int tableColumn = 0;
};

ScreenNow screenNow(const context::Program& program);

}  // namespace app
