// How the window program starts SDL's video on this system, and paints.
#pragma once

#include "host/files/failure.h"
#include "host/window/renderer_choice.h"

namespace host {

// Starts SDL's video on the display the desktop names: X11 or Wayland, or
// the back-end SDL_VIDEODRIVER asks for. Left to itself SDL would fall back
// to drawing off the screen, where nobody sees the window. (On Windows: the
// system's own.) The failure is cannotOpenAWindow's.
Failed startVideo();

// The character type from the environment, and no other category: numbers
// keep their point. SDL hands the title to X in this locale's encoding, so
// where the environment names none that holds the title, UTF-8 is used.
// (Windows takes the title as UTF-16 from SDL: nothing to set.)
void setCharacterTypeLocale();

// Software where OpenGL would be emulated, else OpenGL. (On Windows:
// software, which paints the same picture wherever the program runs.)
Painter painterForThisMachine();

}  // namespace host
