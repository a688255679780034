#include "scenes/graphic_description.h"

namespace scenes {

// The pictures are not drawn yet: the item resets and returns to the menu.
void runGraphicDescription(app::Program& program) { app::resetProgramState(program); }

}  // namespace scenes
