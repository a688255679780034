#pragma once

#include "program/program.h"

namespace app {

// The word END in large block letters; the program ends right after it.
void runClosingScreen(context::Program& program);

}  // namespace app
