// The picture that opens every screen of the two stand scenes: the heading's
// underline, the bench, the stand and the ruler.
#pragma once

#include "program/program.h"

namespace scenes {

void drawStandBackdrop(context::Program& program);

// The ruler beside the band, in rulerColour, with its numbers 5 and 10.
// Leaves the colours white on black.
void drawRuler(context::Program& program);

}  // namespace scenes
