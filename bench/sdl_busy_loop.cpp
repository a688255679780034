// The peer of the window's idle wait: an SDL window of the same size whose
// loop polls its events and presents without ever waiting, the way a naive
// game loop does. Paints through SDL's software path, as the window does
// where OpenGL would be emulated.
//
//   st_sdl_busy_loop WIDTH HEIGHT SECONDS
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const Uint32 milliseconds = static_cast<Uint32>(std::atof(argv[3]) * 1000);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("busy loop", 0, 0, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    const Uint32 end = SDL_GetTicks() + milliseconds;
    for (bool quit = false; !quit && SDL_GetTicks() < end;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) quit |= event.type == SDL_QUIT;
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
