#pragma once

#include "program/program.h"

namespace app {

// What to prepare and what to measure, in words; back to the menu on the
// space bar, with nothing reset.
void runTextDescription(context::Program& program);

}  // namespace app
