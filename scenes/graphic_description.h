#pragma once

#include "app/program.h"

namespace scenes {

// The seven pictures of the graphic description; ends with the reset.
void runGraphicDescription(app::Program& program);

}  // namespace scenes
