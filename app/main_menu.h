#pragma once

#include "app/program.h"

namespace app {

enum class MenuItem { textDescription = 1, graphicDescription, measurementTable, closing };

// Draws the menu, lets the pupil choose with the arrows and Enter, and tells
// which item was chosen.
MenuItem runMainMenu(Program& program);

}  // namespace app
