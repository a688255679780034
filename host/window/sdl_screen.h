// The desktop window and how the framebuffer is painted into it (SDL2).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "display/display.h"
#include "display/palette.h"
#include "host/files/failure.h"

namespace host {

class SdlScreen {
public:
    // Opens the window at its default size, painting in `palette` (which
    // must outlive it); the failure ("cannot open a window: REASON; ...")
    // when there is no display to open it on.
    static Result<std::unique_ptr<SdlScreen>> open(const display::Palette& palette);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Paints the framebuffer: 4:3, centred, black bars around it.
    void present(const display::Framebuffer& framebuffer);
    void toggleFullscreen();
    // The title with a note before it ("Снимок сохранён: PATH"), or the plain title.
    void showTitleNote(const std::string& note);
    // The render targets were lost (a graphics device reset): make new ones.
    void dropTargets();
    std::int64_t refreshIntervalNs() const { return refreshIntervalNs_; }

private:
    explicit SdlScreen(const display::Palette& palette) : palette_(palette) {}
    // The failure's reason is SDL's.
    Failed create();
    void setIcon();
    void uploadScreen(const display::Framebuffer& framebuffer);
    SDL_Texture* enlargedScreen(int width, int height);

    const display::Palette& palette_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;    // 640 x 350, drawn without smoothing
    SDL_Texture* enlarged_ = nullptr;  // whole-number multiple, smoothed to the final size
    int windowedWidth_ = 0;            // the window's size before it went fullscreen
    int windowedHeight_ = 0;
    int enlargedWidth_ = 0;
    int enlargedHeight_ = 0;
    std::int64_t refreshIntervalNs_ = 1'000'000'000 / 60;
};

}  // namespace host
