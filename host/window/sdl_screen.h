// The desktop window and how the framebuffer is painted into it (SDL2).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "display/display.h"
#include "display/palette.h"
#include "host/files/failure.h"
#include "host/realtime/rect.h"
#include "host/window/scaled_picture.h"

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

    // What a present paints: the part of the picture that changed since the
    // last present (nothing at all when none did), or the whole window.
    enum class Repaint { changed, whole };
    // Paints the framebuffer: 4:3, centred, black bars around it. A change
    // of the window's size repaints it whole.
    void present(const display::Framebuffer& framebuffer, Repaint repaint = Repaint::changed);
    void toggleFullscreen();
    // The title with a note before it ("Снимок сохранён: NAME"), or the plain title.
    void showTitleNote(const std::string& note);
    // The render targets were lost (a graphics device reset): make new ones.
    void dropTargets();
    std::int64_t refreshIntervalNs() const { return refreshIntervalNs_; }

private:
    explicit SdlScreen(const display::Palette& palette) : palette_(palette) {}
    // The failure's reason is SDL's.
    Failed create();
    void setIcon();
    void uploadScreen(const display::Framebuffer& framebuffer, Rect part);
    SDL_Texture* enlargedScreen(int width, int height);
    // SDL's software renderer: only the picture pixels that the `changed`
    // part of the screen reaches are scaled and copied into `area`.
    void presentScaledPart(const display::Framebuffer& framebuffer, Rect area, Rect changed, bool whole);
    // Any other renderer: the `changed` part is uploaded, the whole window drawn.
    void presentThroughTargets(const display::Framebuffer& framebuffer, Rect area, Rect changed);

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
    bool software_ = false;                  // SDL's software renderer paints the window
    ScaledPicture picture_;                  // the software renderer's picture, at the picture area's size
    SDL_Texture* pictureTexture_ = nullptr;  // the same, for SDL to copy into the window
    display::Framebuffer painted_{};         // the screen as last painted
    Rect paintedArea_{};                     // where in the window, before any present: none
};

}  // namespace host
