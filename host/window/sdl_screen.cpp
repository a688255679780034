/*
 * Turns a framebuffer of palette indices into a picture in a resizable window. open builds the
 * object and create fills its SDL handles in order: video, window, renderer, screen texture; the
 * destructor releases those that exist, in reverse. Each present uploads the colours into the
 * screen texture, enlarges it by whole factors into a second texture where the renderer can, and
 * smooths that into the picture area. The second texture is kept until the size changes or
 * dropTargets is called.
 */
#include "host/window/sdl_screen.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "display/palette.h"
#include "host/command/window_launch.h"
#include "host/realtime/window_geometry.h"
#include "host/window/renderer_choice.h"
#include "host/window/video_start.h"
#include "host/window/window_icon.h"
#include "host/window/x11_key_text.h"

namespace host {

namespace {

constexpr const char* kWindowTitle = "Поверхностное натяжение воды — лабораторная работа";
constexpr Size kScreenSize{display::kScreenWidth, display::kScreenHeight};
constexpr Size kSmallestWindow{320, 240};
constexpr int kFallbackRefreshHz = 60;

// An empty variable counts as unset.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Opaque alpha in the top byte, as SDL_PIXELFORMAT_ARGB8888 wants: red 170, green 85, blue 0 give
// 0xFFAA5500.
std::uint32_t argb(const display::Rgb& c) {
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace

Result<std::unique_ptr<SdlScreen>> SdlScreen::open(const display::Palette& palette) {
    // Owned from the start, so that when create fails halfway the destructor still frees what was
    // opened.
    std::unique_ptr<SdlScreen> screen(new SdlScreen(palette));
    if (auto failure = screen->create()) return *failure;
    return screen;
}

Failed SdlScreen::create() {
    // The locale and the hints come first: SDL reads them while it starts the video or makes the
    // window and renderer.
    setCharacterTypeLocale();
    // A program waiting for a key should not keep the monitor awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL_RENDER_DRIVER, when set, chooses; else the software path wherever
    // OpenGL would be emulated, with no OpenGL behind the window's surface.
    if (!environment("SDL_RENDER_DRIVER") && painterForThisMachine() == Painter::software) {
        // A set SDL_RENDER_DRIVER is looked at first, which also spares the machine check and the
        // wait it may bring.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (auto failure = startVideo()) return failure;
    // Set only after success: the destructor calls SDL_Quit just when the video was started.
    sdlStarted_ = true;

    // These bounds stand if SDL cannot tell the display's, so there is still a size to work from.
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Size size = defaultWindowSize({usable.w, usable.h});
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return cannotOpenAWindow(SDL_GetError());
    SDL_SetWindowMinimumSize(window_, kSmallestWindow.width, kSmallestWindow.height);
    useLatin1KeyLookups(window_);
    setIcon();
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return cannotOpenAWindow(SDL_GetError());
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenSize.width,
                                kScreenSize.height);
    if (!screen_) return cannotOpenAWindow(SDL_GetError());
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);

    SDL_DisplayMode mode{};
    // SDL gives 0 for an unknown rate; the fallback also keeps the division below from dividing by
    // zero. 60 Hz gives 16666666 ns.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) mode.refresh_rate = kFallbackRefreshHz;
    refreshIntervalNs_ = 1'000'000'000 / mode.refresh_rate;
    SDL_StartTextInput();
    // The pupil points at the picture: the pointer stays shown over it.
    SDL_ShowCursor(SDL_ENABLE);
    return std::nullopt;
}

SdlScreen::~SdlScreen() {
    // Textures go before their renderer, since destroying a renderer frees its textures and their
    // handles would then dangle.
    dropTargets();
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

// Clearing the handle makes the next enlargedScreen create a new texture; with none held, this
// does nothing.
void SdlScreen::dropTargets() {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    enlargedWidth_ = enlargedHeight_ = 0;
}

void SdlScreen::uploadScreen(const display::Framebuffer& framebuffer) {
    void* pixels = nullptr;
    int pitch = 0;
    // On failure the texture keeps the picture of the last upload, and present draws that.
    if (SDL_LockTexture(screen_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < kScreenSize.height; ++y) {
        // The pitch is in bytes and may exceed four times the width, so each row's start is found
        // in bytes before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        const std::uint8_t* source = framebuffer.data() + static_cast<std::size_t>(y) * kScreenSize.width;
        // The low four bits choose the colour: a byte of 18 draws as colour 2, and no index passes
        // 15.
        for (int x = 0; x < kScreenSize.width; ++x) row[x] = argb(palette_[source[x] & 15]);
    }
    SDL_UnlockTexture(screen_);
}

// The screen enlarged by whole numbers of pixels, or nothing when the
// renderer cannot draw into a texture (then the screen is smoothed directly).
SDL_Texture* SdlScreen::enlargedScreen(int width, int height) {
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    // A texture of another size is of no use: it is dropped here and made again below, so a resize
    // costs one new texture.
    if (enlarged_ && (width != enlargedWidth_ || height != enlargedHeight_)) dropTargets();
    if (!enlarged_) {
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!enlarged_) return nullptr;
        SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
        enlargedWidth_ = width;
        enlargedHeight_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, enlarged_) != 0) return nullptr;
    // No rectangles: the whole screen fills the whole target. With nearest scaling and a factor of
    // 2, each screen pixel becomes a 2 by 2 block.
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
    // Back to the window, or present would clear and draw into the texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    return enlarged_;
}

void SdlScreen::present(const display::Framebuffer& framebuffer) {
    uploadScreen(framebuffer);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Rect area = pictureArea({outputWidth, outputHeight});
    const Size enlarged = integerScaledSize(kScreenSize, {area.width, area.height});

    // An earlier present that smoothed the screen directly left this texture linear; the
    // whole-factor step needs hard pixel edges, so the mode is set each time.
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    SDL_Texture* source = enlargedScreen(enlarged.width, enlarged.height);
    if (!source) {
        SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
        source = screen_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing the whole window also paints the black bars, since the copy below covers only the
    // picture area.
    SDL_RenderClear(renderer_);
    const SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer_, source, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlScreen::setIcon() {
    const IconPixels icon = windowIcon();
    // The surface borrows the icon's pixels instead of copying them, so they must last until it is
    // freed. A row is three bytes a pixel: an icon 32 wide has a pitch of 96.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgb), icon.size, icon.size,
                                                              24, icon.size * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlScreen::showTitleNote(const std::string& note) {
    const std::string title = note.empty() ? std::string(kWindowTitle) : note + " — " + kWindowTitle;
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlScreen::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Remembered only on the way into fullscreen, so that the desktop's size never replaces the
    // window's own.
    if (!fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window manager nobody gives the window its old size back, and
    // SDL would go on painting for the desktop's: ask for it again.
    if (fullscreen && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

}  // namespace host
