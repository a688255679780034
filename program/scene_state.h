// Variables of the graphic description that the program's reset zeroes.
#pragma once

#include "display/pixel_block.h"

namespace scenes {

struct SceneState {
    float rulerColour = 0;
    // The picture of the ruler's "10" while it is moved.
    display::PixelBlock labelBlock{301 * 4};
};

}  // namespace scenes
