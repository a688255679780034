/*
 * Starts SDL's video on a display the environment names, sets the character type, and picks the
 * painter. For the last, a forked child runs startVideo itself, opens a hidden OpenGL window and
 * sends the renderer's name back through a pipe. The child is a copy of this process, so hints set
 * before the fork hold there too.
 */
#include <SDL.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "host/command/window_launch.h"
#include "host/window/video_start.h"

namespace host {

namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

Failed startVideo() {
    // A back-end asked for by name is the only one tried.
    if (environment("SDL_VIDEODRIVER")) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return std::nullopt;
        return cannotOpenAWindow(SDL_GetError());
    }
    struct Desktop {
        const char* variable;
        const char* driver;
    };
    // Tried in this order: where both variables are set, Wayland is used only after X11 has
    // failed.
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
    // Empty only when neither variable was set, for each display that failed has added its reason.
    if (error.empty()) error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return cannotOpenAWindow(error);
}

void setCharacterTypeLocale() {
    std::setlocale(LC_CTYPE, "");
    // If the system has no C.UTF-8, setlocale fails and leaves the locale as it was.
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

namespace {

constexpr unsigned kGlRenderer = 0x1F01;
constexpr int kProbeTimeoutMs = 3000;

// In the probe's child: the OpenGL renderer's name, written to `fd`.
[[noreturn]] void reportOpenGlRenderer(int fd) {
    if (!startVideo()) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window && SDL_GL_CreateContext(window)) {
            using GetString = const unsigned char* (*)(unsigned);
            // Looked up at run time, once a context is current: glGetString needs one to answer.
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
        // Does not return: the child leaves by _exit, which skips the exit handlers and unflushed
        // streams copied from the parent.
        reportOpenGlRenderer(fds[1]);
    }
    ::close(fds[1]);
    std::string name;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeTimeoutMs);
    bool ended = false;
    while (child > 0 && !ended) {
        // The deadline is for the whole answer, not for each read: after 1200 ms, poll waits 1800
        // ms at most.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // Zero is the end of the file, seen only because this process closed its own copy of the
        // write end. A read error ends the loop too.
        if (n <= 0) ended = true;
        else name.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (child <= 0) return std::nullopt;
    // A child that is late may be stuck; it is killed first so that waitpid, which collects it,
    // does not wait on it for long.
    if (!ended) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!ended) return std::nullopt;
    // Empty when the child ended without a name to send.
    return name;
}

}  // namespace

Painter painterForThisMachine() {
    // With no render node the child process is not started at all.
    if (!hasRenderNode("/dev/dri")) return Painter::software;
    const auto name = probeOpenGlRenderer();
    return choosePainter(true, name ? std::optional<std::string_view>(*name) : std::nullopt);
}

}  // namespace host
