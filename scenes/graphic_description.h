#pragma once

#include "app/program.h"

namespace scenes {

// The seven pictures of the graphic description; ends with the reset, after
// which the main menu starts afresh.
void runGraphicDescription(app::Program& program);

}  // namespace scenes
