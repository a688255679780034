// Windows has no X: its keys' text comes to SDL as UTF-16, whole.
#include "host/window/x11_key_text.h"

namespace host {

void useLatin1KeyLookups(SDL_Window*) {}

}  // namespace host
