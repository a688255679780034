// The text of a key under X, read safely by SDL 2.26.
//
// SDL turns every key release, and every key press that no input method
// takes, into text with XLookupString, which it takes to be Latin-1 and
// converts to UTF-8 into a buffer of four bytes. In a UTF-8 locale (which
// the window sets for its title) Xlib hands out UTF-8 instead: a Cyrillic
// letter's two bytes become four, with no end after them, and SDL reads past
// the buffer (and could type a stray character). Xlib's Latin-1 lookups keep
// that text what SDL expects; the input method's text (Xutf8LookupString),
// which gives the letters a Russian layout types, is not changed by them.
#pragma once

#include <SDL.h>

namespace host {

// On X (X11 or XWayland), makes the window's display look keys up in
// Latin-1; elsewhere (Wayland) it does nothing.
void useLatin1KeyLookups(SDL_Window* window);

}  // namespace host
