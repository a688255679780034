#pragma once

#include <optional>
#include <string>
#include <vector>

#include "program/program.h"

namespace app {

enum class MenuItem { textDescription = 1, graphicDescription, measurementTable, closing };

// Draws the menu, lets the pupil choose with the arrows and Enter, and tells
// which item was chosen.
MenuItem runMainMenu(context::Program& program);

// Runs the screen of the chosen item and what follows it: the graphic
// description and the table leave every variable zero or empty for the next
// visit. False when the item has ended the program.
bool runMenuItem(context::Program& program, MenuItem item);

// On the menu (text mode, its frame on the screen): the keys a point inside
// the frame types, the arrows from the highlighted item to the one on the
// point's row and Enter, or none off the items (the frame itself). Nothing
// when the menu is not shown.
std::optional<std::vector<std::string>> menuKeysForPoint(const context::Program& program, int row, int column);

// Whether the menu is on the screen (text mode, its frame's top and bottom
// where they stand), and which item (1 to 4) the highlight is on.
bool menuShown(const display::Display& display);
int highlightedMenuItem(const context::ProgramState& state);

}  // namespace app
