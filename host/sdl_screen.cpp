/*
 * Opens a resizable SDL window and shows the program's palette-indexed framebuffer in it. Each
 * frame goes from framebuffer to the streaming texture `screen_`, from there to the render target
 * `enlarged_` at a whole-number scale, and then smoothly to the picture area of the window.
 * `create` builds window, renderer and texture in that order, since each needs the one before, and
 * the destructor releases whatever was reached. `enlarged_` is made on demand and kept until the
 * size changes.
 */
#include "host/sdl_screen.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "display/palette.h"
#include "host/window_geometry.h"

namespace host {

namespace {

constexpr const char* kWindowTitle = "Поверхностное натяжение воды — лабораторная работа";
constexpr Size kScreenSize{display::kScreenWidth, display::kScreenHeight};
constexpr Size kSmallestWindow{320, 240};
constexpr int kFallbackRefreshHz = 60;

// An empty variable counts as unset, so callers need only test for null.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Starts SDL's video on the display the desktop names: X11 or Wayland, or
// the back-end SDL_VIDEODRIVER asks for. Left to itself SDL would fall back
// to drawing off the screen, where nobody sees the window.
bool startVideo(std::string& error) {
    // An explicit choice is tried alone: if it fails, its error is returned and neither desktop is
    // attempted.
    if (environment("SDL_VIDEODRIVER")) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        error = SDL_GetError();
        return false;
    }
    struct Desktop {
        const char* variable;
        const char* driver;
    };
    // The order matters: with both variables set, X11 is tried first and Wayland only if that
    // fails.
    constexpr Desktop kDesktops[] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};
    error.clear();
    for (const auto& desktop : kDesktops) {
        const char* name = environment(desktop.variable);
        if (!name) continue;
        std::string reason;
        // The string_view makes this compare text rather than pointers. A name starting with '/'
        // is a full socket path and needs no runtime directory.
        if (desktop.driver == std::string_view("wayland") && name[0] != '/' && !environment("XDG_RUNTIME_DIR")) {
            // Wayland looks for a relative name there (and would say so on stderr).
            reason = "XDG_RUNTIME_DIR is not set";
        } else {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop.driver);
            if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
            reason = SDL_GetError();
        }
        // Failures add up, so when both displays fail the message names both, with a comma between
        // them.
        if (!error.empty()) error += ", ";
        error += std::string("the display ") + desktop.variable + "=" + name + " cannot be used (" + reason + ")";
    }
    if (error.empty()) error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
}

// Whether the renderer draws with OpenGL emulated on the processor (Mesa's
// llvmpipe, as on a virtual X server): SDL's own software renderer then does
// the same work with far less of the processor.
bool onEmulatedOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Six characters are compared so that "opengles2" matches as well as "opengl"; other back-ends
    // stop here, before any GL call.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    const std::string_view rendererName(name);
    return rendererName.find("llvmpipe") != std::string_view::npos ||
           rendererName.find("softpipe") != std::string_view::npos ||
           rendererName.find("Software Rasterizer") != std::string_view::npos;
}

// Packs opaque ARGB8888, the format of `screen_`: r = 0xAA, g = 0x55, b = 0 gives 0xFFAA5500.
std::uint32_t argb(const display::Rgb& c) {
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::open(std::string& error) {
    std::unique_ptr<SdlScreen> screen(new SdlScreen);
    // On failure the half-built screen is destroyed on return, which frees what `create` had made;
    // `error` holds the reason.
    if (!screen->create(error)) return nullptr;
    return screen;
}

bool SdlScreen::create(std::string& error) {
    // A program waiting for a key should not keep the monitor awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!startVideo(error)) return false;
    // Set only after SDL has started, so that the destructor does not call SDL_Quit after a failed
    // start.
    sdlStarted_ = true;

    // These bounds stay in use if SDL cannot tell the usable area, as the call's result is not
    // checked.
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Size size = defaultWindowSize({usable.w, usable.h});
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kSmallestWindow.width, kSmallestWindow.height);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A renderer named in SDL_RENDER_DRIVER is kept even when it is emulated. Otherwise the first
    // renderer must go before the second is made for the same window; if the second fails, the
    // null check below reports it.
    if (renderer_ && !environment("SDL_RENDER_DRIVER") && onEmulatedOpenGl(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenSize.width,
                                kScreenSize.height);
    if (!screen_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);

    SDL_DisplayMode mode{};
    // A rate of 0 means SDL does not know it. The fallback also keeps the division below from
    // dividing by zero; 60 Hz gives 16,666,666 ns.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) mode.refresh_rate = kFallbackRefreshHz;
    refreshIntervalNs_ = 1'000'000'000 / mode.refresh_rate;
    SDL_StartTextInput();
    return true;
}

// Runs in the reverse order of creation: textures belong to the renderer and the renderer to the
// window. Each test allows for a `create` that stopped early.
SdlScreen::~SdlScreen() {
    dropTargets();
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

// Clears the pointer and size too, so the next `enlargedScreen` makes a new texture and the
// destructor can call this at any time.
void SdlScreen::dropTargets() {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    enlargedWidth_ = enlargedHeight_ = 0;
}

void SdlScreen::uploadScreen(const display::Framebuffer& framebuffer) {
    void* pixels = nullptr;
    int pitch = 0;
    // If the lock fails, the texture is left as it was and `present` carries on with it.
    if (SDL_LockTexture(screen_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < kScreenSize.height; ++y) {
        // The pitch is in bytes and may exceed four times the width, so each row's start is
        // computed from it, not from the end of the row before.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        const std::uint8_t* source = framebuffer.data() + static_cast<std::size_t>(y) * kScreenSize.width;
        // The mask keeps the index within 16 colours whatever the upper four bits hold.
        for (int x = 0; x < kScreenSize.width; ++x) row[x] = argb(display::kPalette[source[x] & 15]);
    }
    SDL_UnlockTexture(screen_);
}

// The screen enlarged by whole numbers of pixels, or nothing when the
// renderer cannot draw into a texture (then the screen is smoothed directly).
SDL_Texture* SdlScreen::enlargedScreen(int width, int height) {
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    // A resized window usually needs another enlargement; while the size stays the same, the
    // texture is reused from frame to frame.
    if (enlarged_ && (width != enlargedWidth_ || height != enlargedHeight_)) dropTargets();
    if (!enlarged_) {
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!enlarged_) return nullptr;
        SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
        enlargedWidth_ = width;
        enlargedHeight_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) return nullptr;
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
    // Drawing must return to the window here, or the clear and copy in `present` would land in the
    // texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    return enlarged_;
}

void SdlScreen::present(const display::Framebuffer& framebuffer) {
    uploadScreen(framebuffer);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Rect area = pictureArea({outputWidth, outputHeight});
    const Size enlarged = integerScaledSize(kScreenSize, {area.width, area.height});

    // An earlier frame may have left this texture on linear scaling through the fallback below,
    // which would blur the enlargement.
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    SDL_Texture* source = enlargedScreen(enlarged.width, enlarged.height);
    if (!source) {
        SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
        source = screen_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Blackens the whole output, including the borders that the picture area leaves uncovered.
    SDL_RenderClear(renderer_);
    const SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer_, source, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlScreen::toggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test recognises the mode set below.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace host
