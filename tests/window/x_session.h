// A private X server (Xvfb) for the window tests, the program running on it,
// and the X tools that type keys and take pictures of the screen.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/pictures/png_image.h"

namespace window_testing {

// The tools the window tests need, or the first one missing.
std::optional<std::string> missingTool(const std::vector<std::string>& tools);

// An Xvfb on a free display number; stopped when destroyed.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N"
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};

// A small window manager (openbox) on `display`, as every desktop runs one:
// it honours fullscreen, and sizes and places windows itself. Stopped when
// destroyed.
class WindowManager {
public:
    explicit WindowManager(const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it manages the display: it has put up its check window
    // (_NET_SUPPORTING_WM_CHECK on the root window).
    bool managing() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string error_;
};

struct ToolResult {
    int exitStatus = -1;
    std::string output;
};

// Runs an X tool on `display` and collects what it prints.
ToolResult runTool(const std::vector<std::string>& argv, const std::string& display);

// A child process with its own environment changes and working folder; its
// stderr goes to a file. Killed when destroyed if it still runs.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& setEnv,
                 const std::vector<std::string>& unsetEnv, const std::string& workFolder);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status (-1 for a signal) once it has ended, or nothing if it
    // still runs after `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();
    // User plus system CPU time so far, in clock ticks.
    long cpuTicks() const;
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string stderrPath_;
};

// The xdotool key names of a key script ("{Down}", "  " ...).
std::vector<std::string> xdotoolKeys(const std::string& script);

// A picture of the whole X screen.
std::optional<host::RgbImage> captureScreen(const std::string& display, std::string& error);

}  // namespace window_testing
