// The three scenes of the graphic description, run one after the other.
#pragma once

#include "program/program.h"

namespace scenes {

// Pictures 1 to 3: the band, the weight hung on it, its stretch.
void sceneDeltaXPrime(context::Program& program);
// Pictures 4 to 6: the frame on the water, the pull, the tear-off.
void sceneDeltaX(context::Program& program);
// Picture 7: the frame as the triangle ABC and its perimeter.
void scenePerimeter(context::Program& program);

}  // namespace scenes
