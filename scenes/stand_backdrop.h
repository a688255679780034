// The picture that opens every screen of the two stand scenes: the heading's
// underline, the bench, the stand and the ruler.
#pragma once

#include "app/program.h"

namespace scenes {

void drawStandBackdrop(app::Program& program);

// The ruler beside the band, in rulerColour, with its numbers 5 and 10.
// Leaves the colours white on black.
void drawRuler(app::Program& program);

}  // namespace scenes
