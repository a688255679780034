// What a screen at rest (waiting for a key, or left when the program ended)
// must look like whatever keys were typed: cell codes, colours and the cursor
// within the display's ranges, and, in text mode, one of the program's three
// text screens, intact.
#pragma once

#include <string>

#include "display/display.h"

namespace fuzz {

enum class TextScreen { none, menu, textDescription, table };

// Which text screen the display shows; none in graphics mode or when it is
// not one of the three.
TextScreen recogniseTextScreen(const display::Display& display);

// Empty when the screen is sane, else what is wrong with it. The pixels are
// looked at only when asked (they are many).
std::string screenFault(const display::Display& display, bool checkPixels);

}  // namespace fuzz
