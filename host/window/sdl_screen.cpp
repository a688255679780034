#include "host/window/sdl_screen.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "display/palette.h"
#include "host/command/window_launch.h"
#include "host/realtime/window_geometry.h"
#include "host/window/changed_area.h"
#include "host/window/renderer_choice.h"
#include "host/window/window_icon.h"
#include "host/window/x11_key_text.h"

namespace host {

namespace {

constexpr const char* kWindowTitle = "Поверхностное натяжение воды — лабораторная работа";
constexpr Size kScreenSize{display::kScreenWidth, display::kScreenHeight};
constexpr Rect kWholeScreen{0, 0, kScreenSize.width, kScreenSize.height};
constexpr Size kSmallestWindow{320, 240};
constexpr int kFallbackRefreshHz = 60;

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Starts SDL's video on the display the desktop names: X11 or Wayland, or
// the back-end SDL_VIDEODRIVER asks for. Left to itself SDL would fall back
// to drawing off the screen, where nobody sees the window.
// The failure is cannotOpenAWindow's.
Failed startVideo() {
    if (environment("SDL_VIDEODRIVER")) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return std::nullopt;
        return cannotOpenAWindow(SDL_GetError());
    }
    struct Desktop {
        const char* variable;
        const char* driver;
    };
    constexpr Desktop kDesktops[] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};
    std::string error;
    for (const auto& desktop : kDesktops) {
        const char* name = environment(desktop.variable);
        if (!name) continue;
        std::string reason;
        if (desktop.driver == std::string_view("wayland") && name[0] != '/' && !environment("XDG_RUNTIME_DIR")) {
            // Wayland looks for a relative name there (and would say so on stderr).
            reason = "XDG_RUNTIME_DIR is not set";
        } else {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, desktop.driver);
            if (SDL_Init(SDL_INIT_VIDEO) == 0) return std::nullopt;
            reason = SDL_GetError();
        }
        if (!error.empty()) error += ", ";
        error += std::string("the display ") + desktop.variable + "=" + name + " cannot be used (" + reason + ")";
    }
    if (error.empty()) error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return cannotOpenAWindow(error);
}

// The character type from the environment, and no other category: numbers
// keep their point. SDL hands the title to X in this locale's encoding, so
// where the environment names none that holds the title, UTF-8 is used.
void setCharacterTypeLocale() {
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

constexpr unsigned kGlRenderer = 0x1F01;
constexpr int kProbeTimeoutMs = 3000;

// In the probe's child: the OpenGL renderer's name, written to `fd`.
[[noreturn]] void reportOpenGlRenderer(int fd) {
    if (!startVideo()) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window && SDL_GL_CreateContext(window)) {
            using GetString = const unsigned char* (*)(unsigned);
            const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
            if (name && ::write(fd, name, std::strlen(name)) < 0) ::_exit(1);
        }
    }
    ::_exit(0);
}

// The OpenGL renderer's name, asked in a child process so that whatever
// OpenGL loads stays out of this one; nothing when it cannot tell.
std::optional<std::string> probeOpenGlRenderer() {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        reportOpenGlRenderer(fds[1]);
    }
    ::close(fds[1]);
    std::string name;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeTimeoutMs);
    bool ended = false;
    while (child > 0 && !ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) ended = true;
        else name.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (child <= 0) return std::nullopt;
    if (!ended) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!ended) return std::nullopt;
    return name;
}

// Software where OpenGL would be emulated, else OpenGL.
Painter painterForThisMachine() {
    if (!hasRenderNode("/dev/dri")) return Painter::software;
    const auto name = probeOpenGlRenderer();
    return choosePainter(true, name ? std::optional<std::string_view>(*name) : std::nullopt);
}

std::uint32_t argb(const display::Rgb& c) {
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace

Result<std::unique_ptr<SdlScreen>> SdlScreen::open(const display::Palette& palette) {
    std::unique_ptr<SdlScreen> screen(new SdlScreen(palette));
    if (auto failure = screen->create()) return *failure;
    return screen;
}

Failed SdlScreen::create() {
    setCharacterTypeLocale();
    // A program waiting for a key should not keep the monitor awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL_RENDER_DRIVER, when set, chooses; else the software path wherever
    // OpenGL would be emulated, with no OpenGL behind the window's surface.
    if (!environment("SDL_RENDER_DRIVER") && painterForThisMachine() == Painter::software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (auto failure = startVideo()) return failure;
    sdlStarted_ = true;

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
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software";

    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) mode.refresh_rate = kFallbackRefreshHz;
    refreshIntervalNs_ = 1'000'000'000 / mode.refresh_rate;
    SDL_StartTextInput();
    // The pupil points at the picture: the pointer stays shown over it.
    SDL_ShowCursor(SDL_ENABLE);
    return std::nullopt;
}

SdlScreen::~SdlScreen() {
    dropTargets();
    if (pictureTexture_) SDL_DestroyTexture(pictureTexture_);
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

void SdlScreen::dropTargets() {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    enlargedWidth_ = enlargedHeight_ = 0;
}

void SdlScreen::uploadScreen(const display::Framebuffer& framebuffer, Rect part) {
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect rect{part.x, part.y, part.width, part.height};
    if (SDL_LockTexture(screen_, &rect, &pixels, &pitch) != 0) return;
    for (int y = 0; y < part.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        const std::uint8_t* source =
            framebuffer.data() + static_cast<std::size_t>(part.y + y) * kScreenSize.width + part.x;
        for (int x = 0; x < part.width; ++x) row[x] = argb(palette_[source[x] & 15]);
    }
    SDL_UnlockTexture(screen_);
}

// The screen enlarged by whole numbers of pixels, or nothing when the
// renderer cannot draw into a texture (then the screen is smoothed directly).
SDL_Texture* SdlScreen::enlargedScreen(int width, int height) {
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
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
    SDL_SetRenderTarget(renderer_, nullptr);
    return enlarged_;
}

void SdlScreen::present(const display::Framebuffer& framebuffer, Repaint repaint) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Rect area = pictureArea({outputWidth, outputHeight});
    const bool whole = repaint == Repaint::whole || area != paintedArea_;
    const auto changed = whole ? kWholeScreen : changedArea(painted_, framebuffer);
    if (!changed) return;
    if (software_) presentScaledPart(framebuffer, area, *changed, whole);
    else presentThroughTargets(framebuffer, area, *changed);
    painted_ = framebuffer;
    paintedArea_ = area;
}

void SdlScreen::presentScaledPart(const display::Framebuffer& framebuffer, Rect area, Rect changed, bool whole) {
    if (whole && picture_.size() != Size{area.width, area.height}) {
        if (pictureTexture_) SDL_DestroyTexture(pictureTexture_);
        picture_ = ScaledPicture({area.width, area.height});
        pictureTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            std::max(area.width, 1), std::max(area.height, 1));
        if (pictureTexture_) SDL_SetTextureBlendMode(pictureTexture_, SDL_BLENDMODE_NONE);
    }
    const Rect part = picture_.paint(framebuffer, changed, palette_);
    if (!pictureTexture_ || (!whole && (part.width <= 0 || part.height <= 0))) return;
    if (whole) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (part.width > 0 && part.height > 0) {
        const SDL_Rect source{part.x, part.y, part.width, part.height};
        SDL_UpdateTexture(pictureTexture_, &source, picture_.pixelsAt(part.x, part.y), picture_.pitchBytes());
    }
    const SDL_Rect from =
        whole ? SDL_Rect{0, 0, area.width, area.height} : SDL_Rect{part.x, part.y, part.width, part.height};
    const SDL_Rect to{area.x + from.x, area.y + from.y, from.w, from.h};
    SDL_RenderCopy(renderer_, pictureTexture_, &from, &to);
    SDL_RenderPresent(renderer_);
}

void SdlScreen::presentThroughTargets(const display::Framebuffer& framebuffer, Rect area, Rect changed) {
    uploadScreen(framebuffer, changed);
    const Size enlarged = integerScaledSize(kScreenSize, {area.width, area.height});

    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    SDL_Texture* source = enlargedScreen(enlarged.width, enlarged.height);
    if (!source) {
        SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
        source = screen_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer_, source, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlScreen::setIcon() {
    const IconPixels icon = windowIcon();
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
    if (!fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a window manager nobody gives the window its old size back, and
    // SDL would go on painting for the desktop's: ask for it again.
    if (fullscreen && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

}  // namespace host
