#pragma once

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

}  // namespace app
