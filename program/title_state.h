// Variables of the title sequence that the program's reset zeroes.
#pragma once

#include "display/pixel_block.h"

namespace title {

struct TitleState {
    // The sponge with its dots, captured once and put many times.
    display::PixelBlock spongeBlock{226 * 4};
};

}  // namespace title
