#pragma once

#include "app/program.h"

namespace app {

// The word END in large block letters; the program ends right after it.
void runClosingScreen(Program& program);

}  // namespace app
