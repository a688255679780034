// The table editor: a one-character cursor over the eight cells and onto
// the button. The pupil types digits, blanks and one decimal point per cell
// and erases with Backspace and Delete. The screen is the only copy of what
// was typed: whenever the cursor leaves a cell, the cell's characters are
// read back, stored in the measurements and rewritten right-aligned.
#pragma once

#include "program/program.h"
#include "program/table_state.h"

namespace table {

// The cursor of a new visit: the first position of the m cell.
TableCursor cursorAtStart();

// Runs editor passes, one key each, from wherever the cursor stands, until
// Enter is pressed on the button.
void runTableEditor(context::Program& program);

// The table column (1 to 4) that a typing position belongs to.
int columnOfPosition(int position);

}  // namespace table
