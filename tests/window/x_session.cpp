/*
 * Runs the outside programs a window test needs as child processes: an X server, a window manager,
 * short-lived tools whose output is collected, and the program under test. The display comes
 * first, because its name is handed to the others as DISPLAY. The constructors for the server and
 * the window manager block until it is usable or has failed, and leave a text in error_ on failure
 * instead of throwing. Destructors end and reap what is still running, so a recorded exit must
 * keep them from signalling a pid that is no longer theirs.
 */
#include "tests/window/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "display/keyboard.h"
#include "host/keys/key_script.h"
#include "tests/support/headless_run.h"

namespace window_testing {

namespace {

// The pointers lead into the strings of args, so args must stay alive and unchanged until the
// exec. The closing null is how exec finds the end of the list.
std::vector<char*> argvOf(const std::vector<std::string>& args) {
    std::vector<char*> out;
    for (const auto& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

bool onPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

// The guard matters because kill() takes 0 and -1 as groups of processes, not as one child.
// SIGKILL cannot be caught, so the wait that follows does not hang on a child that ignores
// signals.
void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

// Gives the first missing tool in the order asked, or nothing when each is found.
std::optional<std::string> missingTool(const std::vector<std::string>& tools) {
    for (const auto& t : tools)
        if (!onPath(t)) return t;
    return std::nullopt;
}

// The server picks its own display number and reports it through a pipe, so displays started side
// by side do not collide.
VirtualDisplay::VirtualDisplay(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = std::strerror(errno);
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end of the pipe stays open across the exec, and its number is passed as text. With
    // -noreset the server keeps its state when the last client leaves, as happens between two
    // short tool runs.
    const std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                           "-screen",   "0",          screen,
                                           "-nolisten", "tcp",        "-noreset"};
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        auto argv = argvOf(args);
        ::execvp("Xvfb", argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts connections; a busy
    // machine may take a while to start it.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits at most 100 ms at a time, so that the deadline is looked at even when nothing
        // arrives.
        if (::poll(&p, 1, 100) <= 0) continue;
        char c;
        // A read of 0 bytes means that the write end is closed on both sides, so a server that
        // ends early is noticed at once. For "99" and a newline, number becomes "99" and name_
        // ":99".
        if (::read(fds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start";
        stop(pid_);
        // Already reaped by stop(), so the destructor must not signal this pid again.
        pid_ = -1;
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Ready means that the root window carries _NET_SUPPORTING_WM_CHECK, which a window manager sets
// when it takes over the display.
WindowManager::WindowManager(const std::string& display) {
    // Its settings are Debian's own, whatever the user running the tests has.
    const std::string settings = testing_support::freshTempDir("window-manager");
    pid_ = ::fork();
    if (pid_ == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", settings.c_str(), 1);
        ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    // A busy machine may take a while to start it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const auto check = runTool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, display);
        if (check.exitStatus == 0 && check.output.find("window id") != std::string::npos) return;
        // With WNOHANG this gives 0 while the child runs. Once it gives the pid, the child is
        // reaped, and pid_ is cleared for the destructor's sake.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "openbox ended before it managed the display";
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // pid_ is kept here, so the destructor still ends the process.
    error_ = "openbox did not manage the display within a minute";
}

WindowManager::~WindowManager() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

// Reads standard output to its end before waiting: a tool that fills the pipe would otherwise
// block while the parent waits for it. Standard error is dropped.
ToolResult runTool(const std::vector<std::string>& argv, const std::string& display) {
    ToolResult result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 2);
        ::setenv("DISPLAY", display.c_str(), 1);
        auto args = argvOf(argv);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    // An exit status of 127 can also mean that the exec failed; -1 means that a signal ended the
    // tool.
    result.exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// execv does not search PATH, so argv[0] must be a path.
ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::pair<std::string, std::string>>& setEnv,
                           const std::vector<std::string>& unsetEnv, const std::string& workFolder)
    : stderrPath_(workFolder + "/stderr.txt") {
    pid_ = ::fork();
    if (pid_ == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        // Opened before the chdir, so a relative workFolder means the same place here as in
        // stderrText().
        const int err = ::open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(err, 2);
        for (const auto& name : unsetEnv) ::unsetenv(name.c_str());
        // Set after the removals, so a name in both lists ends up set.
        for (const auto& [name, value] : setEnv) ::setenv(name.c_str(), value.c_str(), 1);
        if (::chdir(workFolder.c_str()) != 0) ::_exit(126);
        auto args = argvOf(argv);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
}

// A known status means that the child is already reaped and its pid may belong to another process.
ChildProcess::~ChildProcess() {
    if (!status_) stop(pid_);
}

// Empty when the time runs out, with the child left running. The status is kept, so later calls
// return it without a second waitpid; a timeout of 0 makes exactly one check.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

// May reap the child on the way; its status stays available to waitForExit().
bool ChildProcess::running() { return !waitForExit(std::chrono::milliseconds(0)); }

// User plus system time in clock ticks, or -1 when the stat file cannot be read.
long ChildProcess::cpuTicks() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name (which may hold blanks) are: state,
    // ppid, ... with utime and stime the 12th and 13th.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // Skips the bracket and the blank after it: in "12 (a b) S 1", the first field read is "S".
    // The last bracket is sought because the name may hold brackets too.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i == 12) utime = std::stol(field);
        if (i == 13) stime = std::stol(field);
    }
    return utime + stime;
}

std::string ChildProcess::stderrText() const {
    std::ifstream err(stderrPath_);
    return {std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>()};
}

// Turns a key script into the names xdotool expects, in the order of the script.
std::vector<std::string> xdotoolKeys(const std::string& script) {
    struct Extended {
        char scanCode;
        const char* name;
    };
    constexpr Extended kExtended[] = {{display::scan::up, "Up"},      {display::scan::down, "Down"},
                                      {display::scan::left, "Left"},  {display::scan::right, "Right"},
                                      {display::scan::del, "Delete"}, {display::scan::home, "Home"},
                                      {display::scan::end, "End"}};
    std::vector<std::string> names;
    for (const auto& key : testing_support::keysOf(script)) {
        if (key == " ") names.emplace_back("space");
        else if (key == "\r") names.emplace_back("Return");
        else if (key == ".") names.emplace_back("period");
        else if (key.size() == 2) {
            // Two-character keys carry their scan code in the second character. A code outside the
            // table adds no name.
            for (const auto& e : kExtended)
                if (key[1] == e.scanCode) names.emplace_back(e.name);
        } else names.emplace_back(key);  // a Latin letter or a digit is its own key name
    }
    return names;
}

std::optional<host::RgbImage> captureScreen(const std::string& display, std::string& error) {
    const std::string path = testing_support::freshTempDir("capture") + "/screen.png";
    // The PNG24 prefix makes ImageMagick write plain RGB, without a palette or an alpha channel.
    const auto result = runTool({"import", "-window", "root", "-depth", "8", "PNG24:" + path}, display);
    if (result.exitStatus != 0) {
        error = "import failed";
        return std::nullopt;
    }
    auto image = host::readPng(path);
    if (!image) {
        error = image.failure().message;
        return std::nullopt;
    }
    return std::move(*image);
}

}  // namespace window_testing
