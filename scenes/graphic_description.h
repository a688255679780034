#pragma once

#include "program/program.h"

namespace scenes {

// The seven pictures of the graphic description, each ended by the space bar.
void runGraphicDescription(context::Program& program);

}  // namespace scenes
