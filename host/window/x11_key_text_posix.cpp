/*
 * Gets the window's X display from SDL and sets one Xkb control on it.
 */
#include <SDL_syswm.h>
#include <X11/XKBlib.h>

#include "host/window/x11_key_text.h"

namespace host {

void useLatin1KeyLookups(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in beforehand.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XkbSetXlibControls(info.info.x11.display, XkbLC_ForceLatin1Lookup, XkbLC_ForceLatin1Lookup);
}

}  // namespace host
