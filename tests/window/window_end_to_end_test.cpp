// The program in a real window on a private X server: keys typed with
// xdotool, pictures taken with the program's own screenshot key and of the
// whole X screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "host/overlay/help_words.h"
#include "host/overlay/name_prompt.h"
#include "host/overlay/overlay_drawing.h"
#include "host/overlay/overlay_text.h"
#include "host/window/help_key.h"
#include "tests/recording/gif_reader.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"
#include "tests/window/x_session.h"

namespace {

using namespace std::chrono_literals;
using window_testing::ChildProcess;
using window_testing::VirtualDisplay;

constexpr int kXScreenWidth = 1280;
constexpr int kXScreenHeight = 1024;
constexpr int kCellHeight = 14;
constexpr const char* kWindowTitle = "Поверхностное натяжение воды — лабораторная работа";
// How long a test waits for a state it needs (a screen, a file, an end): long
// enough for a sanitizer build on two busy cores, and only reached on a fault.
constexpr auto kStateCap = 60s;
// The last picture stays 3 s at speed 1; the tests that end the program run
// at this speed, so that the title and the hold take a quarter of the time.
constexpr double kEndSpeed = 4;
// The pupil's name the tests that go to the table give on the command line:
// the window then asks for none (the prompt has tests of its own).
const std::vector<std::string> kPupilGiven = {"--pupil", "Тестов Тест, 9А"};

// `arguments` and then `more`.
std::vector<std::string> joined(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Polls `reached` every `interval` until it holds or `kStateCap` has passed.
template <typename Reached>
bool waitFor(Reached reached, std::chrono::milliseconds interval = 20ms) {
    for (const auto cap = std::chrono::steady_clock::now() + kStateCap; std::chrono::steady_clock::now() < cap;) {
        if (reached()) return true;
        std::this_thread::sleep_for(interval);
    }
    return reached();
}

// The real (wall-clock) time now and a file's modification time, in seconds.
double realSecondsNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
double modifiedAt(const std::string& path) {
    struct ::stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

template <typename Keep>
Box boxOf(const host::RgbImage& image, Region region, Keep keep) {
    Box box;
    // A region may reach past the image's edges: only the pixels inside count.
    for (int y = std::max(region.y, 0); y < region.y + region.height && y < image.height; ++y)
        for (int x = std::max(region.x, 0); x < region.x + region.width && x < image.width; ++x) {
            const auto* p = &image.rgb[static_cast<std::size_t>((y * image.width + x) * 3)];
            if (!keep(p[0], p[1], p[2])) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

bool lit(int r, int g, int b) { return std::max({r, g, b}) > 0x40; }
bool highlightBlue(int r, int g, int b) { return r == 0 && g == 0 && b == 0xAA; }

// The text row that the menu's highlight bar lies on, in a shot of the
// screen (640 x 350, or the window's 4:3 picture of it).
int highlightedRow(const host::RgbImage& shot) {
    const Box blue = boxOf(shot, {0, 0, shot.width, shot.height}, highlightBlue);
    if (blue.empty()) return 0;
    const double cellHeight = static_cast<double>(kCellHeight) * shot.height / 350;
    return static_cast<int>((blue.top + blue.bottom) / 2 / cellHeight) + 1;
}

// The program's text cells written with --text: row `row`, `length` cells from `column`.
std::string textCells(const std::string& textFile, int row, int column, int length) {
    const auto rows = testing_support::lines(testing_support::readFile(textFile));
    if (rows.size() < static_cast<std::size_t>(row)) return "(no row " + std::to_string(row) + ")";
    // Every cell is one character: count characters, not bytes.
    const std::string& line = rows[static_cast<std::size_t>(row - 1)];
    std::string out;
    int cell = 0;
    for (std::size_t i = 0; i < line.size(); ++cell) {
        std::size_t length8 = 1;
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0xF0) length8 = 4;
        else if (byte >= 0xE0) length8 = 3;
        else if (byte >= 0xC0) length8 = 2;
        if (cell >= column - 1 && cell < column - 1 + length) out += line.substr(i, length8);
        i += length8;
    }
    return out;
}

// surface-tension-YYYYMMDD-HHMMSS.png, or with -N before the .png.
bool isScreenshotName(const std::string& name) {
    const std::string prefix = "surface-tension-";
    if (!name.starts_with(prefix) || !name.ends_with(".png")) return false;
    const std::string stamp = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const auto digits = [&](std::size_t from, std::size_t count) {
        return stamp.size() >= from + count &&
               std::all_of(stamp.begin() + static_cast<long>(from), stamp.begin() + static_cast<long>(from + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(0, 8) || stamp[8] != '-' || !digits(9, 6)) return false;
    return stamp.size() == 15 || (stamp[15] == '-' && digits(16, stamp.size() - 16) && stamp.size() > 16);
}

bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

// A run of the program in a window of its own on a fresh Xvfb, past the
// title and waiting at the menu.
class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        startProgram(joined({"--speed", "max"}, moreArguments_));
        if (HasFatalFailure() || IsSkipped()) return;
        typePastTitle();
        menuShot_ = waitForMenu();
        ASSERT_EQ(highlightedRow(menuShot_), 8) << "the menu did not appear";
    }

    // `handshake`: wait until the window answers its screenshot key, which
    // tells that it has the keyboard (a run that ends by itself may not wait).
    void startProgram(const std::vector<std::string>& arguments, bool handshake = true) {
        if (const auto missing = window_testing::missingTool({"Xvfb", "xdotool", "import", "xprop", "setxkbmap"})) {
            if (underCi()) FAIL() << *missing << " is missing: scripts/setup.sh installs it";
            GTEST_SKIP() << *missing << " is not installed";
        }
        xServer_ = std::make_unique<VirtualDisplay>(kXScreenWidth, kXScreenHeight);
        ASSERT_TRUE(xServer_->running()) << xServer_->error();
        if (withWindowManager_) {
            if (const auto missing = window_testing::missingTool({"openbox"})) {
                if (underCi()) FAIL() << *missing << " is missing: scripts/setup.sh installs it";
                GTEST_SKIP() << *missing << " is not installed";
            }
            windowManager_ = std::make_unique<window_testing::WindowManager>(xServer_->name());
            ASSERT_TRUE(windowManager_->managing()) << windowManager_->error();
        }
        if (!layout_.empty()) {
            ASSERT_EQ(window_testing::runTool({"setxkbmap", "-layout", layout_}, xServer_->name()).exitStatus, 0);
        }
        folder_ = testing_support::freshTempDir("run");
        std::vector<std::string> argv = launcher_;
        argv.push_back(ST_PROGRAM);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::pair<std::string, std::string>> environment =
            {{"DISPLAY", xServer_->name()},
             // In a sanitizer build: the X libraries that SDL loads and unloads
             // keep memory the leak checker cannot even name.
             {"ASAN_OPTIONS", "detect_leaks=0"},
             // The window's files stay in the run's folder: its screenshots
             // and recordings, and its results log.
             {"XDG_PICTURES_DIR", folder_},
             {"XDG_DATA_HOME", folder_ + "/data"}};
        environment.insert(environment.end(), environment_.begin(), environment_.end());
        program_ =
            std::make_unique<ChildProcess>(argv, environment,
                                           std::vector<std::string>{"WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                                                    "SDL_RENDER_DRIVER", "LC_ALL", "LC_CTYPE", "LANG"},
                                           folder_);
        window_ = findWindow();
        ASSERT_FALSE(window_.empty()) << "no window appeared; stderr: " << program_->stderrText();
        xdotool({"windowfocus", window_});
        if (!handshake) return;
        // Keys typed before the window has the keyboard are lost: the
        // screenshot key tells when it has. A key the window got answers
        // within seconds even on a busy machine; one it lost never does.
        bool answered = false;
        for (int attempt = 0; attempt < 6 && !answered && program_->running(); ++attempt)
            answered = screenshotKey(10s).has_value();
        ASSERT_TRUE(answered) << "the window does not answer the screenshot key; stderr: " << program_->stderrText();
    }

    void typePastTitle() {
        const auto pastTitle = window_testing::xdotoolKeys(testing_support::kPastTitle);
        if (!pastTitle.empty()) typeKeys(pastTitle);
    }

    window_testing::ToolResult xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return window_testing::runTool(args, xServer_->name());
    }

    void typeKeys(const std::vector<std::string>& keys) {
        std::vector<std::string> args = {"key", "--delay", "30"};
        args.insert(args.end(), keys.begin(), keys.end());
        ASSERT_EQ(xdotool(args).exitStatus, 0);
    }

    std::string findWindow() {
        for (auto cap = std::chrono::steady_clock::now() + kStateCap; std::chrono::steady_clock::now() < cap;) {
            const auto found = xdotool({"search", "--onlyvisible", "--class", "surface-tension"});
            std::istringstream ids(found.output);
            std::string id;
            if (found.exitStatus == 0 && ids >> id) return id;
            if (!program_->running()) return {};
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }

    Region windowGeometry() {
        // xdotool prints X=..., Y=..., WIDTH=..., HEIGHT=... one a line.
        std::istringstream shell(xdotool({"getwindowgeometry", "--shell", window_}).output);
        Region r{-1, -1, -1, -1};
        for (std::string line; std::getline(shell, line);) {
            const auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string name = line.substr(0, equals);
            const int value = std::atoi(line.c_str() + equals + 1);
            if (name == "X") r.x = value;
            if (name == "Y") r.y = value;
            if (name == "WIDTH") r.width = value;
            if (name == "HEIGHT") r.height = value;
        }
        return r;
    }

    std::set<std::string> screenshotFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const auto name = entry.path().filename().string();
            if (name.starts_with("surface-tension-") && name.ends_with(".png")) names.insert(name);
        }
        return names;
    }

    // Presses the screenshot key and reads the file it writes.
    std::optional<host::RgbImage> screenshotKey(std::chrono::milliseconds cap = kStateCap) {
        const auto before = screenshotFiles();
        typeKeys({"F12"});
        for (auto until = std::chrono::steady_clock::now() + cap; std::chrono::steady_clock::now() < until;) {
            for (const auto& name : screenshotFiles()) {
                if (before.contains(name)) continue;
                // The file may still be being renamed into place: read it again then.
                if (auto image = host::readPng((std::filesystem::path(folder_) / name).string())) {
                    lastScreenshotName_ = name;
                    return std::move(*image);
                }
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    int highlightedRowOnceSettled(int expected) {
        int row = 0;
        for (auto cap = std::chrono::steady_clock::now() + kStateCap; std::chrono::steady_clock::now() < cap;) {
            if (const auto shot = screenshotKey()) row = highlightedRow(*shot);
            if (row == expected) break;
            std::this_thread::sleep_for(100ms);
        }
        return row;
    }

    host::RgbImage waitForMenu(std::chrono::milliseconds interval = 200ms) {
        host::RgbImage shot;
        for (auto cap = std::chrono::steady_clock::now() + kStateCap; std::chrono::steady_clock::now() < cap;) {
            if (auto s = screenshotKey()) shot = *s;
            if (highlightedRow(shot) == 8) break;
            std::this_thread::sleep_for(interval);
        }
        return shot;
    }

    // Empty when the menu of `shot` shows in the window as the 640 x 350
    // screen would on a 4:3 monitor: centred, as large as the window allows.
    std::string menuPlacementProblem(const host::RgbImage& shot) {
        const Region window = windowGeometry();
        std::string error;
        const auto screen = window_testing::captureScreen(xServer_->name(), error);
        if (!screen) return "no picture of the X screen: " + error;
        const Box inShot = boxOf(shot, {0, 0, shot.width, shot.height}, lit);
        const Box inWindow = boxOf(*screen, window, lit);
        if (inShot.empty() || inWindow.empty()) return "no menu to be seen";
        const double sx = static_cast<double>(inWindow.width()) / inShot.width();
        const double sy = static_cast<double>(inWindow.height()) / inShot.height();
        const double pictureWidth = shot.width * sx, pictureHeight = shot.height * sy;
        const double left = inWindow.left - window.x - inShot.left * sx;
        const double top = inWindow.top - window.y - inShot.top * sy;
        std::ostringstream problem;
        if (std::abs(pictureWidth / pictureHeight - 4.0 / 3.0) > 0.03)
            problem << "the picture is " << pictureWidth << " x " << pictureHeight << ", not 4:3; ";
        if (std::abs(left - (window.width - pictureWidth) / 2) > 4 ||
            std::abs(top - (window.height - pictureHeight) / 2) > 4)
            problem << "the picture at " << left << ", " << top << " is not centred in " << window.width << " x "
                    << window.height << "; ";
        if (std::abs(pictureWidth - window.width) > 4 && std::abs(pictureHeight - window.height) > 4)
            problem << "the picture " << pictureWidth << " x " << pictureHeight << " does not fill " << window.width
                    << " x " << window.height << " either way; ";
        return problem.str();
    }

    void expectMenuPlacedIn4By3Area(const host::RgbImage& shot) {
        std::string problem;
        // The window may still be catching up with a resize.
        for (auto cap = std::chrono::steady_clock::now() + kStateCap; std::chrono::steady_clock::now() < cap;) {
            problem = menuPlacementProblem(shot);
            if (problem.empty()) return;
            std::this_thread::sleep_for(100ms);
        }
        ADD_FAILURE() << problem;
    }

    // The window's title as the window manager reads it (_NET_WM_NAME).
    std::string windowTitle() {
        const auto result =
            window_testing::runTool({"xprop", "-id", window_, "-notype", "_NET_WM_NAME"}, xServer_->name());
        const auto open = result.output.find('"');
        const auto close = result.output.rfind('"');
        if (open == std::string::npos || close == open) return "(none: " + result.output + ")";
        return result.output.substr(open + 1, close - open - 1);
    }

    // SIGTERM, then the exit status once the program has ended (nothing if
    // it still runs after `kStateCap`). How soon it ends is a benchmark's.
    std::optional<int> terminateProgram() {
        if (::kill(program_->pid(), SIGTERM) != 0) return std::nullopt;
        return program_->waitForExit(kStateCap);
    }

    // Looks at the window with the program stopped, until `seen` holds, the
    // program ends or `kStateCap` has passed; in between the program runs a
    // little. What the window shows for a short real time (a note in its
    // title, its last picture) is caught however slowly `seen` looks.
    template <typename Seen>
    bool seenWhileStopped(Seen seen) {
        for (const auto cap = std::chrono::steady_clock::now() + kStateCap; std::chrono::steady_clock::now() < cap;) {
            if (!program_->running() || ::kill(program_->pid(), SIGSTOP) != 0) return false;
            const bool held = seen();
            ::kill(program_->pid(), SIGCONT);
            if (held) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Whether the program writes the file `name` in its folder: waits until
    // it is there, or the program has ended.
    bool fileAppears(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        return waitFor([&] { return std::filesystem::exists(path) || !program_->running(); }, 5ms) &&
               std::filesystem::exists(path);
    }

    std::vector<std::string> moreArguments_;  // SetUp's, after --speed max
    std::string layout_;                      // an X keyboard layout set before the program starts
    bool withWindowManager_ = false;          // a window manager on the X server, started before the program
    std::vector<std::string> launcher_;       // what starts the program, given its command line after it
    std::vector<std::pair<std::string, std::string>> environment_;  // more for the program
    std::unique_ptr<VirtualDisplay> xServer_;
    std::unique_ptr<window_testing::WindowManager> windowManager_;
    std::string folder_;
    std::unique_ptr<ChildProcess> program_;
    std::string window_;
    host::RgbImage menuShot_;
    std::string lastScreenshotName_;
};

TEST_F(WindowRun, MenuIsShownInA4By3AreaCentredInTheWindow) {
    // The largest 4:3 size within 90 % of a 1280 x 1024 desktop.
    const Region opened = windowGeometry();
    EXPECT_EQ(opened.width, 1152);
    EXPECT_EQ(opened.height, 864);
    expectMenuPlacedIn4By3Area(menuShot_);

    // A wide window: black bars left and right.
    ASSERT_EQ(xdotool({"windowsize", window_, "1000", "500"}).exitStatus, 0);
    expectMenuPlacedIn4By3Area(menuShot_);
    // A tall one: bars above and below.
    ASSERT_EQ(xdotool({"windowsize", window_, "700", "900"}).exitStatus, 0);
    expectMenuPlacedIn4By3Area(menuShot_);
}

// Waiting at the menu nothing changes and nothing is presented: a window
// hidden and shown again (as a window over it would leave it) is painted
// anew from the exposure alone.
TEST_F(WindowRun, AWindowShownAgainPaintsItsPictureAgain) {
    expectMenuPlacedIn4By3Area(menuShot_);
    ASSERT_EQ(xdotool({"windowunmap", "--sync", window_}).exitStatus, 0);
    ASSERT_EQ(xdotool({"windowmap", "--sync", window_}).exitStatus, 0);
    expectMenuPlacedIn4By3Area(menuShot_);
}

TEST_F(WindowRun, ScreenshotKeySavesTheScreenAndTheHighlightFollowsTheArrows) {
    // As the window shows it, at 4:3.
    EXPECT_EQ(menuShot_.width, 1280);
    EXPECT_EQ(menuShot_.height, 960);
    EXPECT_TRUE(isScreenshotName(lastScreenshotName_)) << lastScreenshotName_;
    EXPECT_NE(program_->stderrText().find(lastScreenshotName_), std::string::npos) << program_->stderrText();

    typeKeys({"Down"});
    EXPECT_EQ(highlightedRowOnceSettled(9), 9);
    typeKeys({"Up", "Up"});  // wraps round to the last item
    EXPECT_EQ(highlightedRowOnceSettled(11), 11);
    EXPECT_TRUE(program_->running());
}

TEST_F(WindowRun, DownDownDownEnterEndsTheProgram) {
    typeKeys({"Down", "Down", "Down", "Return"});
    const auto status = program_->waitForExit(kStateCap);
    ASSERT_TRUE(status) << "still running " << kStateCap.count() << " s after Enter on the last item";
    EXPECT_EQ(*status, 0);
}

// Waiting for a key, the window sleeps in its event wait. Load can only lower
// the processor time it takes; the figure itself (under 1 % of a core) is in
// bench/window_figures.sh. A loop that polls takes a third of a core or more.
TEST_F(WindowRun, WaitingAtTheMenuTheWindowSleeps) {
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const long before = program_->cpuTicks();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);  // the span measured, not a wait for a state
    const long used = program_->cpuTicks() - before;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(static_cast<double>(used), 0.1 * seconds * static_cast<double>(ticksPerSecond))
        << used << " clock ticks in " << seconds << " s";
    EXPECT_TRUE(program_->running());
}

// SIGTERM and SIGINT end the window as its close does: status 0, not the
// signal's default death.
TEST_F(WindowRun, TerminateEndsTheProgramWithStatusZero) {
    const auto status = terminateProgram();
    ASSERT_TRUE(status) << "still running after SIGTERM";
    EXPECT_EQ(*status, 0);
}

TEST_F(WindowRun, InterruptEndsTheProgramWithStatusZero) {
    ASSERT_EQ(::kill(program_->pid(), SIGINT), 0);
    const auto status = program_->waitForExit(kStateCap);
    ASSERT_TRUE(status) << "still running after SIGINT";
    EXPECT_EQ(*status, 0);
}

// SIGTERM, SIGINT and SIGHUP (a closed terminal, a session logged out) end a
// recorded lesson as the window's close does: status 0, and the recording
// saved whole.
// A click of the left button on the picture types the keys a pupil would:
// the window then shows what a headless run of those keys ends with.
class WindowPointing : public WindowRun {
protected:
    WindowPointing() { moreArguments_ = kPupilGiven; }

    // Clicks the middle of the text cell at `row`, `column`; the window is
    // 4:3, so the picture fills it.
    void clickCell(int row, int column) {
        const Region window = windowGeometry();
        ASSERT_EQ(window.width * 3, window.height * 4) << "the picture does not fill the window";
        const int x = static_cast<int>((column - 0.5) * 8 * window.width / display::kScreenWidth);
        const int y = static_cast<int>((row - 0.5) * kCellHeight * window.height / display::kScreenHeight);
        ASSERT_EQ(xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"})
                      .exitStatus,
                  0);
    }

    // The 4:3 picture a headless run of `script` (with `more` options) ends with.
    static host::RgbImage headlessPicture(const std::string& script, const std::vector<std::string>& more = {}) {
        const std::string dir = testing_support::freshTempDir("pointing");
        std::vector<std::string> arguments{"--headless", "--keys", script, "--screenshot", dir + "/s.png", "--aspect"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        testing_support::runProgramCommand(arguments);
        host::RgbImage picture;
        EXPECT_TRUE(testing_support::readPicture(dir + "/s.png", picture));
        return picture;
    }

    // Presses the screenshot key until the window shows `expected`.
    bool showsSoon(const host::RgbImage& expected) {
        return waitFor(
            [&] {
            const auto shot = screenshotKey();
            return shot && shot->rgb == expected.rgb;
            },
            200ms);
    }
};

TEST_F(WindowPointing, ClicksOnAMenuItemAndATableCellTypeTheirKeys) {
    // The menu's third item, "Выход к таблице", on row 10: two Downs and Enter.
    clickCell(10, 32);
    const std::string toTheTable = testing_support::kPastTitle + "{Down}{Down}{Enter}";
    ASSERT_TRUE(showsSoon(headlessPicture(toTheTable))) << "the click did not open the table";
    // The error of ΔX' (the fourth column's second row): the cursor goes to
    // its first place, where a typed digit then stands, as in a headless run
    // of the same click (whose keys the pointing tests hold).
    clickCell(6, 60);
    typeKeys({"5"});
    const auto expected = headlessPicture(toTheTable + "{Click:6,60}5");
    EXPECT_NE(expected.rgb, headlessPicture(toTheTable + "5").rgb) << "the click must move the cursor";
    EXPECT_TRUE(showsSoon(expected)) << "the click did not move the cursor to the cell";
    EXPECT_TRUE(program_->running());
}

// Where the status line of a headless run of `script` shows `letter` of its
// "(Y/N)", or 0 when it asks no question.
int questionColumnOf(const std::string& script, char letter) {
    const std::string dir = testing_support::freshTempDir("question");
    testing_support::runProgramCommand({"--headless", "--keys", script, "--text", dir + "/t.txt"});
    for (int column = 1; column + 4 <= 80; ++column)
        if (textCells(dir + "/t.txt", 25, column, 5) == "(Y/N)") return column + (letter == 'Y' ? 1 : 3);
    return 0;
}

// From the title to the verdict and back to the menu by clicks alone (but
// the typed 500): every screen that waits for the space bar, the menu's
// items, the table's button and the range questions' answers, each click
// giving the window the picture of a headless run of the same clicks.
class WindowPointingTour : public WindowPointing {
protected:
    void SetUp() override {
        startProgram(joined({"--speed", "max"}, kPupilGiven));
        if (HasFatalFailure() || IsSkipped()) return;
    }

    // Clicks the cell, adds it to the script, and waits for the window to
    // show what a headless run of the script ends with.
    void clickAndCompare(int row, int column, const char* what) {
        clickCell(row, column);
        script_ += "{Click:" + std::to_string(row) + "," + std::to_string(column) + "}";
        ASSERT_TRUE(showsSoon(headlessPicture(script_))) << what << ": not the headless run's screen of " << script_;
    }

    std::string script_;
};

TEST_F(WindowPointingTour, EveryScreenAnswersItsClicks) {
    clickAndCompare(5, 5, "a click on the title");
    clickAndCompare(20, 70, "a click on the topic");
    clickAndCompare(9, 30, "the menu's second item");
    for (int picture = 1; picture <= 7; ++picture) clickAndCompare(12, 40, "a click on a picture");
    clickAndCompare(10, 30, "the menu's third item");
    typeKeys({"5", "0", "0"});
    script_ += "500";
    clickAndCompare(8, 60, "the table's button");
    // m out of range first, then the empty cells: every question answered
    // No, until the verdict.
    int questions = 0;
    for (int no = questionColumnOf(script_, 'N'); no > 0 && questions < 8; no = questionColumnOf(script_, 'N')) {
        clickAndCompare(25, no, "the question's N");
        ++questions;
    }
    EXPECT_GE(questions, 2) << "the table asked less than it should";
    clickAndCompare(1, 1, "a click on the verdict");
    EXPECT_TRUE(program_->running());
}

// A click beside a place reaches for it as a fingertip would (the rule's
// cases are the app's tests); one far from every item types nothing.
TEST_F(WindowPointing, AClickBesideAMenuItemReachesItAndOneFarFromEveryItemTypesNothing) {
    clickCell(20, 40);  // eight rows below the last item
    typeKeys({"Down"});
    EXPECT_EQ(highlightedRowOnceSettled(9), 9) << "the click far from every item moved the highlight";
    clickCell(7, 40);  // the frame's top line, just above the first item
    EXPECT_TRUE(showsSoon(headlessPicture(testing_support::kPastTitle + "{Down}{Up}{Enter}")))
        << "the click beside the first item did not open it";
}

// F5 opens the session's report with the desktop's opener: here a stub
// xdg-open on PATH that writes down what it was given. Before a result there
// is no report, and nothing is opened; at the run's end stderr tells where
// the report and the log are.
class WindowReportKey : public WindowRun {
protected:
    void SetUp() override {
        moreArguments_ = kPupilGiven;
        const std::string stubs = testing_support::freshTempDir("opener");
        opened_ = stubs + "/opened.txt";
        const std::string stub = stubs + "/xdg-open";
        {
            std::ofstream script(stub);
            script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened_ << "'\n";
        }
        std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        environment_ = {{"PATH", stubs + ":" + (path ? path : "/usr/bin:/bin")}};
        WindowRun::SetUp();
    }

    std::string dataFolder() const { return folder_ + "/data/surface-tension"; }

    // The report's path once the window has written it; empty if it never does.
    std::string reportPath() {
        std::string found;
        waitFor(
            [&] {
            std::error_code ec;
            if (!std::filesystem::is_directory(dataFolder(), ec)) return false;
            for (const auto& entry : std::filesystem::directory_iterator(dataFolder(), ec))
                if (entry.path().extension() == ".html") found = entry.path().string();
            return !found.empty();
            },
            20ms);
        return found;
    }

    std::string opened_;
};

TEST_F(WindowReportKey, F5OpensTheReportOnceThereIsOneAndTheEndTellsWhereItIs) {
    typeKeys({"F5"});
    // The screenshot key's answer comes after F5 was handled.
    ASSERT_TRUE(screenshotKey().has_value());
    EXPECT_FALSE(std::filesystem::exists(opened_)) << "opened before there was a report";
    typeKeys(
        window_testing::xdotoolKeys("{Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1"
                                    "{Enter}.1{Down}{Enter}"));
    const std::string report = reportPath();
    ASSERT_FALSE(report.empty()) << "no report; stderr: " << program_->stderrText();
    typeKeys({"F5"});
    std::string given;
    ASSERT_TRUE(waitFor([&] { return !(given = testing_support::readFile(opened_)).empty(); }, 20ms))
        << "the opener was not started; stderr: " << program_->stderrText();
    EXPECT_EQ(given, report + "\n") << "the opener's one argument: the report";
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    const std::string told = program_->stderrText();
    EXPECT_NE(told.find("the report is " + report), std::string::npos) << told;
    EXPECT_NE(told.find("the results log is " + dataFolder() + "/results.csv"), std::string::npos) << told;
}

class WindowSignal : public WindowRun {
protected:
    void SetUp() override {}
};

TEST_F(WindowSignal, EachStopSignalEndsTheRunWithStatusZeroAndSavesTheRecording) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        startProgram({"--speed", "max", "--record", "r.gif"});
        ASSERT_FALSE(HasFatalFailure() || IsSkipped());
        ASSERT_EQ(::kill(program_->pid(), signal), 0);
        const auto status = program_->waitForExit(kStateCap);
        ASSERT_TRUE(status) << "still running after the signal";
        EXPECT_EQ(*status, 0) << "ended by the signal itself; stderr: " << program_->stderrText();
        const auto gif = recording_tests::readGif(folder_ + "/r.gif");
        EXPECT_EQ(gif.error, "") << "no recording read back; stderr: " << program_->stderrText();
        EXPECT_EQ(gif.width, 640);
        EXPECT_EQ(gif.height, 350);
        EXPECT_FALSE(gif.frames.empty());
    }
}

// Started with SIGHUP ignored (nohup), the window keeps it ignored: a hangup
// leaves the lesson running. The window answers its screenshot key after
// the signal, twice, which it could not do had the signal ended it.
TEST_F(WindowSignal, AHangupIgnoredAtTheStartStaysIgnored) {
    launcher_ = {"/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$@\""};
    startProgram({"--speed", "max"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    ASSERT_EQ(::kill(program_->pid(), SIGHUP), 0);
    EXPECT_TRUE(screenshotKey()) << "no screenshot after the hangup; stderr: " << program_->stderrText();
    EXPECT_TRUE(screenshotKey()) << "no second screenshot after the hangup";
    EXPECT_TRUE(program_->running());
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

// --palette projector: the window shows, saves with F12 and records the
// screen in the projector's colours.
class WindowPalette : public WindowPointing {
protected:
    void SetUp() override {}
};

TEST_F(WindowPalette, TheWindowShowsSavesAndRecordsInTheProjectorsColours) {
    startProgram(
        {"--speed", "max", "--palette", "projector", "--keys", testing_support::kPastTitle, "--record", "r.gif"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    const auto menu = headlessPicture(testing_support::kPastTitle, {"--palette", "projector"});
    EXPECT_NE(menu.rgb, headlessPicture(testing_support::kPastTitle).rgb);
    ASSERT_TRUE(showsSoon(menu)) << "F12 does not save the menu in the projector's colours";
    // What the window shows: the menu's background, colour 0, is the
    // projector's white in the window's corners.
    const Region window = windowGeometry();
    std::string error;
    const auto screen = window_testing::captureScreen(xServer_->name(), error);
    ASSERT_TRUE(screen) << error;
    const auto& white = display::kProjectorPalette[0];
    for (const auto& [x, y] :
         {std::pair{window.x + 4, window.y + 4}, std::pair{window.x + window.width - 5, window.y + 4},
          std::pair{window.x + 4, window.y + window.height - 5}}) {
        const auto* p = &screen->rgb[static_cast<std::size_t>((y * screen->width + x) * 3)];
        EXPECT_EQ((display::Rgb{p[0], p[1], p[2]}), white) << "at " << x << ", " << y;
    }
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    const auto recording = recording_tests::readGif(folder_ + "/r.gif");
    ASSERT_EQ(recording.error, "");
    EXPECT_EQ(recording.colourTable,
              (std::vector<display::Rgb>(display::kProjectorPalette.begin(), display::kProjectorPalette.end())));
}

// Each change of fullscreen takes a tenth of a second or more without a
// window manager: were the 401 toggles made one by one, the end would take
// over a minute. How soon it ends is in bench/window_figures.sh.
TEST_F(WindowRun, TerminateEndsTheProgramWhateverFullscreenTogglesAreQueued) {
    std::vector<std::string> args = {"key", "--delay", "0"};
    args.insert(args.end(), 200, "F11");
    args.insert(args.end(), 201, "alt+Return");
    ASSERT_EQ(xdotool(args).exitStatus, 0);
    const auto status = terminateProgram();
    ASSERT_TRUE(status) << "still running " << kStateCap.count() << " s after SIGTERM";
    EXPECT_EQ(*status, 0);
}

// The title's animations are paced in real time: at a given speed the window
// never runs ahead of the virtual time, however fast the machine. (How close
// to the classroom pace it keeps at speed 1 is in bench/window_figures.sh.)
class WindowPace : public WindowRun {
protected:
    void SetUp() override {}
};

TEST_F(WindowPace, TheSpongesWipeNeverRunsAheadOfTheSpeed) {
    constexpr double kSpeed = 4;
    // The first shot is written at the title's first wait, just before its
    // key starts the wipe; the second once the wipe and the heading are done.
    startProgram({"--speed", std::to_string(kSpeed), "--keys", testing_support::kPastTitle, "--shots", "shots"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    ASSERT_TRUE(fileAppears("shots/0002.png")) << "the title did not end; stderr: " << program_->stderrText();
    // The index gets its row just after the shot.
    std::vector<std::string> index;
    ASSERT_TRUE(waitFor([&] {
        index = testing_support::lines(testing_support::readFile(folder_ + "/shots/index.tsv"));
        return index.size() >= 3;
    })) << index.size()
        << " rows in shots/index.tsv";
    const auto virtualMsOf = [](const std::string& row) { return std::stod(row.substr(row.find('\t') + 1)); };
    const double virtualSeconds = (virtualMsOf(index[2]) - virtualMsOf(index[1])) / 1000;
    const double realSeconds = modifiedAt(folder_ + "/shots/0002.png") - modifiedAt(folder_ + "/shots/0001.png");
    ASSERT_GT(virtualSeconds, 5.0);
    // Load can only make it slower. The files' times are the kernel's coarse
    // clock: a few milliseconds.
    EXPECT_GE(realSeconds, virtualSeconds / kSpeed - 0.02)
        << realSeconds << " s real for " << virtualSeconds << " s of virtual time at speed " << kSpeed;
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST_F(WindowPace, TerminateEndsTheProgramDuringAnAnimation) {
    // At speed 1 the wipe takes over six seconds, on any machine.
    startProgram({"--keys", " ", "--shots", "shots"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    // The script's key is typed just after the first shot: the wipe begins.
    ASSERT_TRUE(fileAppears("shots/0001.png")) << "the title picture was not finished";
    // Two pictures of the window that differ: the sponge is moving.
    std::optional<host::RgbImage> earlier = screenshotKey(), later;
    ASSERT_TRUE(earlier);
    ASSERT_TRUE(waitFor(
        [&] {
        later = screenshotKey();
        return later && later->rgb != earlier->rgb;
        },
        0ms))
        << "the sponge does not move";
    ASSERT_TRUE(program_->running());
    const auto status = terminateProgram();
    ASSERT_TRUE(status) << "still running after SIGTERM";
    EXPECT_EQ(*status, 0);
}

// The window as the desktop sees it: its title in UTF-8 also where the
// environment names no UTF-8 locale, its icon, and no emulated OpenGL.
class WindowDesktop : public WindowRun {
protected:
    void SetUp() override {
        environment_ = {{"LANG", "C"}};
        WindowRun::SetUp();
    }
};

TEST_F(WindowDesktop, TitleIsUtf8AndTheWindowHasItsIcon) {
    // The screenshots taken at the start may still name their files before it.
    const std::string title = windowTitle();
    EXPECT_TRUE(title == kWindowTitle ||
                (title.starts_with("Снимок сохранён: ") && title.ends_with(std::string(" — ") + kWindowTitle)))
        << title;
    const auto icon = window_testing::runTool({"xprop", "-id", window_, "_NET_WM_ICON"}, xServer_->name());
    EXPECT_NE(icon.output.find("Icon (128 x 128)"), std::string::npos) << icon.output.substr(0, 200);
}

// The note stays two seconds of real time (bench/window_figures.sh measures
// it); the test looks at it with the program stopped, so that a slow look
// cannot miss it, then waits for it to go.
TEST_F(WindowDesktop, ScreenshotKeyNamesTheFileInTheTitleForAWhile) {
    ASSERT_TRUE(screenshotKey());
    const std::string noted = "Снимок сохранён: " + lastScreenshotName_ + " — " + kWindowTitle;
    std::string title;
    EXPECT_TRUE(seenWhileStopped([&] { return (title = windowTitle()) == noted; })) << title;
    EXPECT_TRUE(waitFor([&] { return (title = windowTitle()) == kWindowTitle; }, 100ms)) << title;
}

// Ctrl+F12 records the window into the pictures folder, with "Запись в GIF…"
// in the title while it runs, at 4:3 as the window shows the screen: the
// picture a headless --record --aspect makes.
TEST_F(WindowDesktop, CtrlF12RecordsIntoThePicturesFolder) {
    const auto gifs = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().extension() == ".gif") names.push_back(entry.path().filename().string());
        return names;
    };
    // "Запись в GIF…" takes the place of a note a screenshot left there.
    std::string title;
    typeKeys({"ctrl+F12"});
    EXPECT_TRUE(waitFor([&] { return (title = windowTitle()).starts_with("Запись в GIF"); }, 50ms)) << title;
    EXPECT_EQ(title, std::string("Запись в GIF… — ") + kWindowTitle);
    typeKeys({"Down", "Down"});
    EXPECT_EQ(highlightedRowOnceSettled(10), 10) << "the recording has the keys' screens";
    typeKeys({"ctrl+F12"});
    std::vector<std::string> written;
    EXPECT_TRUE(waitFor([&] { return !(written = gifs()).empty(); }, 50ms));
    ASSERT_EQ(written.size(), 1u) << program_->stderrText();
    EXPECT_TRUE(written[0].starts_with("surface-tension-")) << written[0];
    const std::string gif = testing_support::readFile(folder_ + "/" + written[0]);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    const std::string noted = "Запись сохранена: " + written[0] + " — " + kWindowTitle;
    EXPECT_TRUE(seenWhileStopped([&] { return (title = windowTitle()) == noted; })) << title;
    EXPECT_NE(program_->stderrText().find("the recording is saved in " + folder_ + "/" + written[0]), std::string::npos)
        << program_->stderrText();

    // It began at the menu and ended two items down: the pictures a
    // headless --record --aspect ends with when its keys end there.
    const auto recorded = recording_tests::readGif(folder_ + "/" + written[0]);
    ASSERT_EQ(recorded.error, "");
    ASSERT_FALSE(recorded.frames.empty());
    EXPECT_EQ(recorded.width, 640);
    EXPECT_EQ(recorded.height, 480);
    const auto headlessEnd = [](const std::string& name, const std::string& keys) {
        const std::string path = testing_support::freshTempDir("aspect-recording-" + name) + "/r.gif";
        const auto run =
            testing_support::runProgramCommand({"--headless", "--aspect", "--keys", keys, "--record", path});
        auto animation = recording_tests::readGif(path);
        EXPECT_EQ(animation.error, "") << name << ": " << run.stderrText;
        if (animation.frames.empty()) animation.frames.emplace_back();
        return animation;
    };
    const auto atMenu = headlessEnd("menu", testing_support::kPastTitle);
    const auto twoDown = headlessEnd("two-down", testing_support::kPastTitle + "{Down}{Down}");
    EXPECT_EQ(recorded.width, atMenu.width);
    EXPECT_EQ(recorded.height, atMenu.height);
    EXPECT_TRUE(recorded.frames.front().picture == atMenu.frames.back().picture)
        << "the first frame is not the menu as --record --aspect records it";
    EXPECT_TRUE(recorded.frames.back().picture == twoDown.frames.back().picture)
        << "the last frame is not the menu two items down as --record --aspect records it";
}

// A recording takes its name when it is written: a file another program saved
// meanwhile under the name that was free at the start stays, and the
// recording takes the next.
TEST_F(WindowDesktop, ARecordingNeverReplacesAFileSavedWhileItRan) {
    typeKeys({"ctrl+F12"});
    const std::string announced = "recording into " + folder_ + "/";
    std::string err;
    ASSERT_TRUE(
        waitFor([&] { return (err = program_->stderrText()).find(" (Ctrl+F12 ends it)") != std::string::npos; }, 50ms))
        << err;
    const auto from = err.find(announced);
    ASSERT_NE(from, std::string::npos) << err;
    const std::string free =
        err.substr(from + announced.size(), err.find(" (Ctrl+F12", from) - from - announced.size());
    ASSERT_TRUE(free.ends_with(".gif")) << free;
    std::ofstream(folder_ + "/" + free) << "saved meanwhile";
    typeKeys({"ctrl+F12"});
    const std::string next = free.substr(0, free.size() - 4) + "-2.gif";
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(folder_ + "/" + next) || !program_->running(); }, 50ms))
        << program_->stderrText();
    EXPECT_EQ(testing_support::readFile(folder_ + "/" + free), "saved meanwhile");
    std::string gif;
    EXPECT_TRUE(waitFor([&] { return (gif = testing_support::readFile(folder_ + "/" + next)).size() >= 6; }, 50ms));
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_TRUE(waitFor([&] {
        return program_->stderrText().find("the recording is saved in " + folder_ + "/" + next) != std::string::npos;
    })) << program_->stderrText();
}

TEST_F(WindowDesktop, NoOpenGlIsLoadedWhereItWouldBeEmulated) {
    // Xvfb has no graphics card: OpenGL there is Mesa's emulation on the processor.
    const std::string maps = testing_support::readFile("/proc/" + std::to_string(program_->pid()) + "/maps");
    ASSERT_NE(maps.find("libSDL2"), std::string::npos);
    for (const char* library : {"libGL", "libEGL", "libLLVM", "_dri.so", "libgallium"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library;
}

// When the program ends, its last picture stays a while: 3 s at speed 1,
// 3 s / speed at another. The key script takes the program to its end, where
// the window writes --screenshot just before the last picture's hold begins.
class WindowEnd : public WindowRun {
protected:
    void SetUp() override {}

    static std::string toTheEnd() { return testing_support::kPastTitle + "{Up}{Enter}"; }

    // Started with the script that ends the program; true once its last
    // picture is held.
    bool startToTheLastPicture() {
        startProgram({"--speed", std::to_string(kEndSpeed), "--keys", toTheEnd(), "--screenshot", "end.png"}, false);
        if (HasFatalFailure() || IsSkipped()) return false;
        return fileAppears("end.png");
    }

    // Lit pixels of the window on the X screen, and none of the menu's blue.
    bool closingPictureShown() {
        std::string error;
        const auto screen = window_testing::captureScreen(xServer_->name(), error);
        if (!screen) return false;
        const Region window = windowGeometry();
        return !boxOf(*screen, window, lit).empty() && boxOf(*screen, window, highlightBlue).empty();
    }
};

TEST_F(WindowEnd, ClosingPictureStaysForThreeSecondsOverTheSpeedThenTheProgramEnds) {
    ASSERT_TRUE(startToTheLastPicture()) << "no last picture; stderr: " << program_->stderrText();
    const double held = modifiedAt(folder_ + "/end.png");
    // The window shows the closing picture, the screen a headless run of the same keys ends with.
    EXPECT_TRUE(seenWhileStopped([&] { return closingPictureShown(); }))
        << "the window went before its last picture was seen";
    const auto status = program_->waitForExit(kStateCap);
    const double ended = realSecondsNow();
    ASSERT_TRUE(status) << "still running " << kStateCap.count() << " s after the last item";
    EXPECT_EQ(*status, 0);
    // Load only lengthens it; the hold's own length is in bench/window_figures.sh.
    EXPECT_GE(ended - held, 3 / kEndSpeed - 0.02) << "the last picture did not stay";
    const std::string headless = testing_support::freshTempDir("closing");
    testing_support::runProgramCommand({"--headless", "--keys", toTheEnd(), "--screenshot", headless + "/end.png"});
    EXPECT_EQ(testing_support::readFile(folder_ + "/end.png"), testing_support::readFile(headless + "/end.png"))
        << "the window's last picture is not the headless run's";
}

// A key or a signal during the hold ends the program, with status 0. How
// soon is in bench/window_figures.sh.
TEST_F(WindowEnd, AKeyEndsTheLastPicture) {
    ASSERT_TRUE(startToTheLastPicture()) << "no last picture; stderr: " << program_->stderrText();
    typeKeys({"space"});
    const auto status = program_->waitForExit(kStateCap);
    ASSERT_TRUE(status) << "still running after the key";
    EXPECT_EQ(*status, 0);
}

TEST_F(WindowEnd, TerminateEndsTheLastPicture) {
    ASSERT_TRUE(startToTheLastPicture()) << "no last picture; stderr: " << program_->stderrText();
    const auto status = terminateProgram();
    ASSERT_TRUE(status) << "still running after SIGTERM";
    EXPECT_EQ(*status, 0);
}

// The command line's keys and outputs in the window: the script is typed
// into the window as in a headless run, then the real keyboard goes on; the
// files are those a headless run writes.
class WindowScript : public WindowRun {
protected:
    void SetUp() override {}
};

TEST_F(WindowScript, ScriptedKeysThenTheKeyboardAndTheOutputsOfAHeadlessRun) {
    startProgram({"--speed", "max", "--keys", testing_support::kPastTitle, "--screenshot", "s.png", "--text", "t.txt",
                  "--shots", "shots"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    // --screenshot is written once the script is typed: the keyboard is the pupil's from then on.
    ASSERT_TRUE(fileAppears("s.png")) << "the script did not run out; stderr: " << program_->stderrText();
    ASSERT_EQ(highlightedRow(waitForMenu()), 8) << "the script did not reach the menu";
    typeKeys({"Down"});
    ASSERT_EQ(highlightedRowOnceSettled(9), 9) << "the keyboard does not go on after the script";
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);

    // What a headless run of the same keys writes: the menu as the script
    // leaves it, not the screen the pupil went on to.
    const std::string headless = testing_support::freshTempDir("headless");
    testing_support::runProgramCommand({"--headless", "--keys", testing_support::kPastTitle, "--screenshot",
                                        headless + "/s.png", "--text", headless + "/t.txt"});
    host::RgbImage windowed, expected;
    ASSERT_TRUE(testing_support::readPicture(folder_ + "/s.png", windowed));
    ASSERT_TRUE(testing_support::readPicture(headless + "/s.png", expected));
    EXPECT_EQ(windowed.width, 640);
    EXPECT_EQ(windowed.height, 350);
    EXPECT_TRUE(windowed.rgb == expected.rgb) << "the window's --screenshot differs from the headless one";
    EXPECT_EQ(testing_support::readFile(folder_ + "/t.txt"), testing_support::readFile(headless + "/t.txt"));
    // One shot for each scripted key, none for the keyboard's.
    EXPECT_EQ(testing_support::lines(testing_support::readFile(folder_ + "/shots/index.tsv")).size(),
              testing_support::kPastTitle.size() + 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/shots/0002.png"));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/shots/0003.png"));
}

TEST_F(WindowScript, AspectWritesTheScreenshotAt4By3) {
    startProgram({"--speed", "max", "--keys", testing_support::kPastTitle, "--screenshot", "s.png", "--aspect"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    ASSERT_TRUE(fileAppears("s.png")) << "the script did not run out; stderr: " << program_->stderrText();
    ASSERT_TRUE(terminateProgram());
    host::RgbImage image;
    ASSERT_TRUE(testing_support::readPicture(folder_ + "/s.png", image));
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 960);
    EXPECT_EQ(highlightedRow(image), 8);
}

// A --screenshot that cannot be written keeps no other output from being
// written: --text is written all the same, the failure is told, and the
// run ends with status 1.
TEST_F(WindowScript, AnOutputThatCannotBeWrittenSkipsNoOther) {
    startProgram(
        {"--speed", "max", "--keys", testing_support::kPastTitle, "--screenshot", "missing/s.png", "--text", "t.txt"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    ASSERT_TRUE(fileAppears("t.txt")) << "--text was skipped; stderr: " << program_->stderrText();
    EXPECT_TRUE(waitFor([&] {
        return program_->stderrText().find("cannot write missing/s.png: ") != std::string::npos;
    })) << program_->stderrText();
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
}

// A result the results log cannot take is told where the pupil sees it, in
// the title, as a screenshot that cannot be saved is; and on stderr. The
// script fills the table; the last key, typed once the script is done,
// shows the result while the test looks at the title.
class WindowLogRefusal : public WindowScript {
protected:
    // The log at `log`, named `name`, refused for `reason`.
    void isToldInTheTitle(const std::string& log, const std::string& name, const std::string& reason) {
        startProgram(joined({"--speed", "max", "--results", log, "--screenshot", "ready.png", "--keys",
                             testing_support::kPastTitle + "{Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}" +
                                 ".1{Enter}.1{Enter}.1{Enter}.1{Down}"},
                            kPupilGiven));
        ASSERT_FALSE(HasFatalFailure() || IsSkipped());
        ASSERT_TRUE(fileAppears("ready.png")) << "the script did not run out; stderr: " << program_->stderrText();
        typeKeys({"Return"});
        const std::string noted = "Не удалось сохранить " + name + ": " + reason + " — " + std::string(kWindowTitle);
        std::string title;
        EXPECT_TRUE(seenWhileStopped([&] { return (title = windowTitle()) == noted; })) << title;
        EXPECT_NE(program_->stderrText().find("cannot add the result to " + log + ": " + reason), std::string::npos)
            << program_->stderrText();
        const auto status = terminateProgram();
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0);
    }
};

TEST_F(WindowLogRefusal, ALogUnderAFileIsToldInTheTitle) {
    const std::string elsewhere = testing_support::freshTempDir("log-under-a-file");
    const std::string plainFile = elsewhere + "/plain";
    { std::ofstream{plainFile} << "not a folder\n"; }
    isToldInTheTitle(plainFile + "/results.csv", "results.csv", "Not a directory");
}

// A FIFO nobody reads is refused at once: the window neither waits for a
// reader nor stops drawing.
TEST_F(WindowLogRefusal, AFifoAsTheLogIsToldInTheTitle) {
    const std::string fifo = testing_support::freshTempDir("log-fifo") + "/wf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    isToldInTheTitle(fifo, "wf", "it is a FIFO, not a regular file");
}

// A Russian layout: the comma (Shift and the key right of the point) and
// the keypad's decimal key, which types a comma there, both give a decimal
// point in the table, and so do the letters on the Latin point and comma
// keys (ю, б). Each letter must reach the program as that one key: SDL's
// text of a key release once read past its buffer for any letter beyond
// ASCII (host/window/x11_key_text.h), which the sanitizer build stops at.
class WindowRussianLayout : public WindowRun {
protected:
    void SetUp() override { layout_ = "ru"; }

    // Waits until the program's screen, by the screenshot key, is that of
    // a headless run of `script` (which must end at a key wait), and says
    // whether it came to be; the headless run's text cells are in `text`.
    bool screenEndsAsHeadless(const std::string& script, std::string& text) {
        const std::string headless = testing_support::freshTempDir("russian");
        text = headless + "/t.txt";
        testing_support::runProgramCommand(
            {"--headless", "--aspect", "--keys", script, "--screenshot", headless + "/s.png", "--text", text});
        host::RgbImage expected;
        if (!testing_support::readPicture(headless + "/s.png", expected)) return false;
        // The screenshot key is handled at once, the typed keys as the
        // program gets to them: look until the picture has settled.
        std::optional<host::RgbImage> typed;
        return waitFor([&] { return (typed = screenshotKey()) && typed->rgb == expected.rgb; }, 100ms);
    }
};

TEST_F(WindowRussianLayout, CommaAndKeypadDecimalKeyTypeTheDecimalPoint) {
    startProgram(joined({"--speed", "max", "--keys", testing_support::kPastTitle + "{Down}{Down}{Enter}",
                         "--screenshot", "ready.png"},
                        kPupilGiven));
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    // The window takes the keyboard's keys once its script is typed, when it
    // writes --screenshot; keys typed before are dropped.
    ASSERT_TRUE(fileAppears("ready.png")) << "the script did not run out; stderr: " << program_->stderrText();
    ASSERT_EQ(xdotool({"key", "Num_Lock"}).exitStatus, 0);
    // 91 is the keypad's decimal key (KP_Delete, KP_Separator in this layout).
    typeKeys({"1", "comma", "1", "Return", "2", "91", "5", "Return"});
    // The cells read 1.1 and 2.5, as after a headless run that types points.
    std::string text;
    EXPECT_TRUE(screenEndsAsHeadless(testing_support::kPastTitle + "{Down}{Down}{Enter}1.1{Enter}2.5{Enter}", text))
        << "the comma and the keypad's decimal key did not type points";
    EXPECT_EQ(textCells(text, 4, 27, 9), "     1.1 ");
    EXPECT_EQ(textCells(text, 4, 37, 9), "     2.5 ");
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

// ю, Ю, б and Б as the decimal point of four cells, then "н" (yes) to the
// question about the mass that is too small, and the mass typed again: the
// program gets exactly those keys, as a headless run of the same letters
// does, with no stray key after any of them.
TEST_F(WindowRussianLayout, TheLettersOnThePointAndCommaKeysAndTheAnswerAreTypedOnce) {
    const std::string table = testing_support::kPastTitle + "{Down}{Down}{Enter}";
    startProgram(joined({"--speed", "max", "--keys", table, "--screenshot", "ready.png"}, kPupilGiven));
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    ASSERT_TRUE(fileAppears("ready.png")) << "the script did not run out; stderr: " << program_->stderrText();
    typeKeys({"0", "Cyrillic_yu", "5", "Return", "2", "Cyrillic_YU", "5", "Return", "3", "Cyrillic_be", "5", "Return",
              "4", "Cyrillic_BE", "5", "Return", "Down", "Down", "Return"});
    std::string text;
    ASSERT_TRUE(screenEndsAsHeadless(table + "0ю5{Enter}2Ю5{Enter}3б5{Enter}4Б5{Enter}{Down}{Down}{Enter}", text))
        << "the letters did not type points; stderr: " << program_->stderrText();
    EXPECT_EQ(textCells(text, 25, 1, 20), "m - слишком мала. Хо");
    typeKeys({"Cyrillic_en", "1", "Cyrillic_be", "5", "Return"});
    EXPECT_TRUE(
        screenEndsAsHeadless(table + "0ю5{Enter}2Ю5{Enter}3б5{Enter}4Б5{Enter}{Down}{Down}{Enter}н1б5{Enter}", text))
        << "the answer н was not typed once; stderr: " << program_->stderrText();
    EXPECT_EQ(textCells(text, 4, 27, 9), "     1.5 ");
    EXPECT_EQ(textCells(text, 4, 37, 9), "     2.5 ");
    EXPECT_EQ(textCells(text, 4, 47, 9), "     3.5 ");
    EXPECT_EQ(textCells(text, 4, 57, 9), "     4.5 ");
    EXPECT_TRUE(program_->running()) << program_->stderrText();
    const auto status = terminateProgram();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

// What the window draws over its picture: the help panel on F1, the hint at
// the start, the notices. They are read off the X screen, where the cells
// of the text grid are as large as the window's picture makes them.
class WindowOverlay : public WindowRun {
protected:
    void SetUp() override {}

    void startAtTheMenu() { WindowRun::SetUp(); }

    // The pixels of text cells `rows` x `columns` from `row`, `column`, in
    // the window's picture (which fills the window when it is 4:3 and
    // stands in the middle of the X screen in fullscreen).
    Region cellsOnScreen(int row, int column, int rows, int columns) {
        Region window = windowGeometry();
        if (window.width * 3 > window.height * 4) {
            const int width = window.height * 4 / 3;
            window.x += (window.width - width) / 2;
            window.width = width;
        } else if (window.width * 3 < window.height * 4) {
            const int height = window.width * 3 / 4;
            window.y += (window.height - height) / 2;
            window.height = height;
        }
        const double cellWidth = 8.0 * window.width / display::kScreenWidth;
        const double cellHeight = static_cast<double>(kCellHeight) * window.height / display::kScreenHeight;
        return {window.x + static_cast<int>((column - 1) * cellWidth),
                window.y + static_cast<int>((row - 1) * cellHeight), static_cast<int>(columns * cellWidth),
                static_cast<int>(rows * cellHeight)};
    }

    // Whether the pixels of colour `rgb` on the X screen, near `expected`,
    // fill it (within a few pixels of the smoothing at its edges).
    bool filledWith(const Region& expected, std::array<int, 3> rgb) {
        std::string error;
        const auto screen = window_testing::captureScreen(xServer_->name(), error);
        if (!screen) return false;
        constexpr int kMargin = 12, kTolerance = 6;
        const Region near{expected.x - kMargin, expected.y - kMargin, expected.width + 2 * kMargin,
                          expected.height + 2 * kMargin};
        const Box box =
            boxOf(*screen, near, [&](int r, int g, int b) { return r == rgb[0] && g == rgb[1] && b == rgb[2]; });
        return !box.empty() && std::abs(box.left - expected.x) <= kTolerance &&
               std::abs(box.top - expected.y) <= kTolerance && std::abs(box.width() - expected.width) <= kTolerance &&
               std::abs(box.height() - expected.height) <= kTolerance;
    }

    // Where the panel for a screen of `kind` stands, with the window's own
    // lines: its default log and report (whose name's time only has to be as
    // long as the real one), the pupil to be asked at the table.
    Region panelOnScreen(app::ScreenKind kind) {
        const std::string data = folder_ + "/data/surface-tension/";
        const auto lines =
            host::overlay::helpPanelLines({.kind = kind}, host::windowHelpLines({folder_, data + "results.csv",
                                                                                 data + "report-00000000-000000.html"},
                                                                                host::PupilState::toBeAsked, {}));
        const auto place = host::overlay::panelPlace(lines);
        return cellsOnScreen(place.top, place.left, place.height, place.width);
    }
    bool panelShown(app::ScreenKind kind) { return filledWith(panelOnScreen(kind), kBlue); }

    static constexpr std::array<int, 3> kBlue = {0, 0, 0xAA};
    static constexpr std::array<int, 3> kLightGrey = {0xAA, 0xAA, 0xAA};
};

// F1 shows the panel over the menu; the key that closes it goes no further:
// of two Downs, only the second moves the highlight, and the program's
// screen is that of a headless run of one Down.
TEST_F(WindowOverlay, F1ShowsThePanelAndTheKeyThatClosesItIsNotTyped) {
    startAtTheMenu();
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    EXPECT_FALSE(panelShown(app::ScreenKind::menu));
    typeKeys({"F1"});
    EXPECT_TRUE(waitFor([&] { return panelShown(app::ScreenKind::menu); }, 50ms)) << "no panel over the menu";
    typeKeys({"Down"});
    EXPECT_TRUE(waitFor([&] { return !panelShown(app::ScreenKind::menu); }, 50ms)) << "the panel did not close";
    typeKeys({"Down"});
    EXPECT_EQ(highlightedRowOnceSettled(9), 9) << "the key that closed the panel was typed";
    const std::string headless = testing_support::freshTempDir("one-down");
    testing_support::runProgramCommand({"--headless", "--aspect", "--keys", testing_support::kPastTitle + "{Down}",
                                        "--screenshot", headless + "/s.png"});
    host::RgbImage expected;
    ASSERT_TRUE(testing_support::readPicture(headless + "/s.png", expected));
    const auto shot = screenshotKey();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->rgb == expected.rgb) << "the program's screen is not that of the same keys without F1";
}

// On the title the space bar closes the panel, and the title stays: the
// program's screen is the title picture of a headless run of no keys.
TEST_F(WindowOverlay, TheSpaceBarClosesThePanelOnTheTitleAndTheTitleStays) {
    startProgram({"--speed", "max"});
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    typeKeys({"F1"});
    EXPECT_TRUE(waitFor([&] { return panelShown(app::ScreenKind::title); }, 50ms)) << "no panel over the title";
    typeKeys({"space"});
    EXPECT_TRUE(waitFor([&] { return !panelShown(app::ScreenKind::title); }, 50ms)) << "the panel did not close";
    const std::string headless = testing_support::freshTempDir("title");
    testing_support::runProgramCommand({"--headless", "--aspect", "--keys", "", "--screenshot", headless + "/s.png"});
    host::RgbImage expected;
    ASSERT_TRUE(testing_support::readPicture(headless + "/s.png", expected));
    const auto shot = screenshotKey();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->rgb == expected.rgb) << "the space bar that closed the panel went on to the title";
}

// F12: "Снимок сохранён: NAME" over the picture's bottom, on the row above
// the hint's, as wide as its words in the screen's cells, and in the title.
// (Fullscreen is WindowFullscreen's: on a bare Xvfb, with no window manager,
// a fullscreen window keeps its X size while SDL paints for the desktop's.)
TEST_F(WindowOverlay, F12ShowsTheNoticeOverThePicture) {
    startAtTheMenu();
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    ASSERT_TRUE(screenshotKey());
    const std::string told = "Снимок сохранён: " + lastScreenshotName_;
    const std::string shown = " " + host::overlay::shortenedFromLeft(host::overlay::overlayText(told), 78) + " ";
    const int cells = static_cast<int>(shown.size());
    const Region notice = cellsOnScreen(host::overlay::kNoticeRow, (80 - cells) / 2 + 1, 1, cells);
    std::string title;
    EXPECT_TRUE(seenWhileStopped([&] {
        return (title = windowTitle()).starts_with(told) && filledWith(notice, kBlue);
    })) << "no notice over the picture; title: "
        << title;
}

// The pupil's name asked for at the table when no --pupil was given: typed
// in Cyrillic under a Russian layout (or left out with Esc), it goes to the
// report and the results log; the program gets none of its keys, the key
// script waits for the answer, and the program's own pictures never show
// the prompt. The script goes to the table twice: the pupil is asked once.
class WindowPupil : public WindowOverlay {
protected:
    void SetUp() override { layout_ = "ru"; }

    static std::string water() {
        return "10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
    }
    static std::string toTheTable() { return testing_support::kPastTitle + "{Down}{Down}{Enter}"; }
    // Two results, the second after going back to the table from the menu.
    static std::string twoResults() { return toTheTable() + water() + " {Down}{Down}{Enter}" + water(); }

    bool promptShown() {
        const auto place = host::overlay::panelPlace(host::overlay::namePromptLines({}));
        return filledWith(cellsOnScreen(place.top, place.left, place.height, place.width), kBlue);
    }

    std::string dataFolder() const { return folder_ + "/data/surface-tension"; }

    // The session's report beside the default log once it holds both
    // results; empty if none came.
    std::string reportOfTwoResults() {
        std::string page;
        waitFor(
            [&] {
            if (!std::filesystem::is_directory(dataFolder())) return false;
            for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
                if (entry.path().extension() == ".html") page = testing_support::readFile(entry.path().string());
            return page.find("Опыт 2.") != std::string::npos;
            },
            50ms);
        return page;
    }

    // The default log's lines (without their CR) once it holds the header and both results.
    std::vector<std::string> logOfTwoResults() {
        std::vector<std::string> rows;
        waitFor(
            [&] {
            return (rows = testing_support::lines(testing_support::readFile(dataFolder() + "/results.csv"))).size() >=
                   3;
            },
            50ms);
        for (auto& row : rows)
            if (row.ends_with('\r')) row.pop_back();
        return rows;
    }
};

TEST_F(WindowPupil, ANameTypedAtTheTableOrEscGoesToTheReportAndTheLog) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // typed while the prompt is up
        std::string reportLine;
        std::string lastHeading;  // the log's last column
        std::string recordEnd;    // how each record of the log ends
    };
    const std::vector<Case> cases = {
        {"a name, a slip erased",
         {"Cyrillic_I",        "Cyrillic_ve", "Cyrillic_a",  "Cyrillic_en", "Cyrillic_o",  "Cyrillic_ve",
          "Cyrillic_a",        "space",       "Cyrillic_EM", "Cyrillic_a",  "Cyrillic_er", "Cyrillic_i",
          "Cyrillic_SOFTSIGN", "BackSpace",   "Cyrillic_ya", "comma",       "space",       "7",
          "Cyrillic_BE",       "Return"},
         "<p class=\"who\">Ученик: <strong>Иванова Мария, 7Б</strong></p>",
         "pupil",
         ",\"Иванова Мария, 7Б\""},
        {"a name begun, then Esc",
         {"Cyrillic_I", "Cyrillic_ve", "Escape"},
         "<p class=\"who\">Ученик: не указан ",
         "",
         ""},
    };
    // The window's pictures are the program's: those of a headless run.
    const std::string headless = testing_support::freshTempDir("pupil-headless");
    testing_support::runProgramCommand(
        {"--headless", "--aspect", "--keys", toTheTable(), "--screenshot", headless + "/table.png"});
    testing_support::runProgramCommand(
        {"--headless", "--keys", twoResults(), "--screenshot", headless + "/result.png", "--results", "none"});
    host::RgbImage table;
    ASSERT_TRUE(testing_support::readPicture(headless + "/table.png", table));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram({"--speed", "max", "--keys", twoResults(), "--screenshot", "result.png"});
        ASSERT_FALSE(HasFatalFailure() || IsSkipped());
        ASSERT_TRUE(waitFor([&] { return promptShown(); }, 50ms))
            << "no prompt at the table; stderr: " << program_->stderrText();
        EXPECT_FALSE(std::filesystem::exists(folder_ + "/result.png")) << "the script went on under the prompt";
        const auto shot = screenshotKey();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot->rgb == table.rgb) << "F12 under the prompt is not the table of a headless run";
        typeKeys(c.keys);
        ASSERT_TRUE(fileAppears("result.png")) << "the script did not go on after the answer";
        EXPECT_EQ(testing_support::readFile(folder_ + "/result.png"),
                  testing_support::readFile(headless + "/result.png"))
            << "a key of the prompt reached the program, or the prompt is in --screenshot";
        EXPECT_FALSE(promptShown()) << "asked again at the second visit";

        const std::string report = reportOfTwoResults();
        EXPECT_NE(report.find(c.reportLine), std::string::npos) << report.substr(0, 2000);
        EXPECT_EQ(report.find("Ученик"), report.rfind("Ученик")) << "one pupil's line";
        const auto rows = logOfTwoResults();
        ASSERT_EQ(rows.size(), 3u) << testing_support::readFile(dataFolder() + "/results.csv");
        EXPECT_EQ(rows[0].substr(rows[0].rfind(',') + 1) == "pupil", c.lastHeading == "pupil") << rows[0];
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_NE(rows[i].find(",71.93,9.177,"), std::string::npos) << rows[i];
            if (!c.recordEnd.empty()) {
                EXPECT_TRUE(rows[i].ends_with(c.recordEnd)) << rows[i];
            }
        }
        const auto status = terminateProgram();
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0);
    }
}

// No question when the name is given, or when it would go nowhere: the
// script runs through the table to its end without stopping.
TEST_F(WindowPupil, NoQuestionWhenTheNameIsGivenOrGoesNowhere) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string reportLine;  // empty: no report
    };
    const std::vector<Case> cases = {
        {"--pupil", kPupilGiven, "<p class=\"who\">Ученик: <strong>Тестов Тест, 9А</strong></p>"},
        {"neither a log nor a report", {"--results", "none", "--report", "none"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram(joined({"--speed", "max", "--keys", twoResults(), "--screenshot", "result.png"}, c.arguments));
        ASSERT_FALSE(HasFatalFailure() || IsSkipped());
        ASSERT_TRUE(fileAppears("result.png")) << "the script stopped; stderr: " << program_->stderrText();
        EXPECT_FALSE(promptShown());
        if (c.reportLine.empty()) {
            EXPECT_FALSE(std::filesystem::exists(dataFolder())) << "a file was written";
        } else {
            EXPECT_NE(reportOfTwoResults().find(c.reportLine), std::string::npos);
        }
        const auto status = terminateProgram();
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 0);
    }
}

// Fullscreen under a window manager, as on a pupil's desktop: the window
// takes the whole X screen, and the picture (4:3, with bars above and below)
// shows what stands over it as in a window.
class WindowFullscreen : public WindowOverlay {
protected:
    void SetUp() override {
        withWindowManager_ = true;
        startAtTheMenu();
    }

    bool geometryIs(int width, int height) {
        const Region now = windowGeometry();
        return now.width == width && now.height == height;
    }

    void goFullscreen() {
        typeKeys({"F11"});
        ASSERT_TRUE(waitFor([&] { return geometryIs(kXScreenWidth, kXScreenHeight); }, 50ms))
            << "the window did not go fullscreen";
        const Region now = windowGeometry();
        ASSERT_EQ(now.x, 0);
        ASSERT_EQ(now.y, 0);
    }

    void goBackToAWindow(const Region& windowed) {
        typeKeys({"F11"});
        EXPECT_TRUE(waitFor([&] { return geometryIs(windowed.width, windowed.height); }, 50ms))
            << "the window did not come back from fullscreen at its size";
    }
};

TEST_F(WindowFullscreen, F12ShowsTheNoticeOverThePictureAndInTheTitle) {
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    const Region windowed = windowGeometry();
    goFullscreen();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(screenshotKey());
    const std::string told = "Снимок сохранён: " + lastScreenshotName_;
    const std::string shown = " " + host::overlay::shortenedFromLeft(host::overlay::overlayText(told), 78) + " ";
    const int cells = static_cast<int>(shown.size());
    const Region notice = cellsOnScreen(host::overlay::kNoticeRow, (80 - cells) / 2 + 1, 1, cells);
    // The picture is 1280 x 960 in the middle of the 1280 x 1024 screen.
    EXPECT_EQ(cellsOnScreen(1, 1, 25, 80).y, 32);
    std::string title;
    EXPECT_TRUE(seenWhileStopped([&] {
        return (title = windowTitle()).starts_with(told) && filledWith(notice, kBlue);
    })) << "no notice over the picture in fullscreen; title: "
        << title;
    goBackToAWindow(windowed);
}

TEST_F(WindowFullscreen, F1ShowsThePanelOverThePicture) {
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    const Region windowed = windowGeometry();
    goFullscreen();
    ASSERT_FALSE(HasFatalFailure());
    typeKeys({"F1"});
    EXPECT_TRUE(waitFor([&] { return panelShown(app::ScreenKind::menu); }, 50ms)) << "no panel in fullscreen";
    typeKeys({"Escape"});
    EXPECT_TRUE(waitFor([&] { return !panelShown(app::ScreenKind::menu); }, 50ms)) << "the panel did not close";
    goBackToAWindow(windowed);
}

// The hint "F1 - помощь" at the right of the bottom row for the first
// seconds, then gone by itself.
TEST_F(WindowOverlay, TheHintShowsAtTheStartAndGoes) {
    startProgram({"--speed", "max"}, false);
    ASSERT_FALSE(HasFatalFailure() || IsSkipped());
    const int cells = 13;
    const Region hint = cellsOnScreen(host::overlay::kHintRow, 81 - cells, 1, cells);
    EXPECT_TRUE(seenWhileStopped([&] { return filledWith(hint, kLightGrey); })) << "no hint at the start";
    EXPECT_TRUE(waitFor([&] { return !filledWith(hint, kLightGrey); }, 100ms)) << "the hint stays";
    EXPECT_TRUE(program_->running());
}

// Without a display the program says in one line what failed and that
// --headless runs without a window.
TEST(WindowWithoutDisplay, ExitsWithOneLineAndStatusOne) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> environment;
    };
    const std::vector<Case> cases = {
        {"no DISPLAY or WAYLAND_DISPLAY", {}},
        {"a DISPLAY nobody serves", {{"DISPLAY", ":31999"}}},
        {"a WAYLAND_DISPLAY nobody serves", {{"WAYLAND_DISPLAY", "surface-tension-test-none"}}},
        {"both unusable", {{"DISPLAY", ":31999"}, {"WAYLAND_DISPLAY", "surface-tension-test-none"}}},
    };
    for (const auto& c : cases) {
        const std::string folder = testing_support::freshTempDir("no-display");
        ChildProcess program({ST_PROGRAM}, c.environment, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, folder);
        const auto status = program.waitForExit(kStateCap);
        ASSERT_TRUE(status) << c.name << ": still running";
        EXPECT_EQ(*status, 1) << c.name;
        const std::string err = program.stderrText();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
        EXPECT_TRUE(err.starts_with("surface-tension: cannot open a window: ")) << c.name << ": " << err;
        EXPECT_NE(err.find("--headless runs without a window"), std::string::npos) << c.name << ": " << err;
    }
}

}  // namespace

// A recording that could not be saved at the end of a lesson is refused at
// once, before any window opens.
TEST(WindowRecording, ARecordingThatCannotBeSavedIsRefusedAtTheStart) {
    const auto result = testing_support::runProgramCommand({"--record", "/nonexistent/folder/lesson.gif"});
    EXPECT_EQ(result.exitStatus, display::ExitStatus::fileUnusable);
    EXPECT_NE(result.stderrText.find("/nonexistent/folder/lesson.gif"), std::string::npos) << result.stderrText;
    EXPECT_EQ(testing_support::lines(result.stderrText).size(), 1u) << result.stderrText;
}
