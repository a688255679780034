/*
 * Starts SDL's video in a single attempt and chooses software painting without any probe.
 */
#include <SDL.h>

#include "host/command/window_launch.h"
#include "host/window/video_start.h"

namespace host {

Failed startVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return std::nullopt;
    return cannotOpenAWindow(SDL_GetError());
}

void setCharacterTypeLocale() {}

Painter painterForThisMachine() { return Painter::software; }

}  // namespace host
