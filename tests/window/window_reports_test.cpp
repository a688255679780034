// Windows started at once beside one class log: each keeps a report of its
// own, holding its own pupil, and none takes another's file.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/report/html_text.h"
#include "tests/support/headless_run.h"
#include "tests/window/x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kStateCap = 60s;

// The water's result: m 10 g, ΔX 1.1 cm, L 15 cm, ΔX' 5 cm, every error 0.1.
const std::string kWater = testing_support::kPastTitle +
                           "{Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}"
                           "{Enter}";

bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

// The report files in `folder`, by name, with their text.
std::map<std::string, std::string> reportsIn(const std::string& folder) {
    std::map<std::string, std::string> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("отчёт-", 0) == 0 && entry.path().extension() == ".html")
            reports[name] = testing_support::readFile(entry.path().string());
    }
    return reports;
}

TEST(WindowReports, WindowsStartedAtOnceBesideOneLogEachKeepTheirOwnReport) {
    if (const auto missing = window_testing::missingTool({"Xvfb"})) {
        if (underCi()) FAIL() << *missing << " is missing: scripts/setup.sh installs it";
        GTEST_SKIP() << *missing << " is not installed";
    }
    window_testing::VirtualDisplay display(1280, 1024);
    ASSERT_TRUE(display.running()) << display.error();
    const std::string folder = testing_support::freshTempDir("class-reports");
    const std::string log = folder + "/класс.csv";
    // Two namesakes and another pupil, in the same second.
    const std::vector<std::string> pupils{"Иванова Мария", "Петров Пётр", "Иванова Мария"};
    std::vector<std::unique_ptr<window_testing::ChildProcess>> windows;
    for (const auto& pupil : pupils)
        windows.push_back(std::make_unique<window_testing::ChildProcess>(
            std::vector<std::string>{ST_PROGRAM, "--speed", "max", "--results", log, "--pupil", pupil, "--keys",
                                     kWater},
            std::vector<std::pair<std::string, std::string>>{{"DISPLAY", display.name()},
                                                             {"ASAN_OPTIONS", "detect_leaks=0"},
                                                             {"XDG_PICTURES_DIR", folder},
                                                             {"XDG_DATA_HOME", folder + "/data"}},
            std::vector<std::string>{"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "LC_ALL", "LANG"},
            folder));
    // Each window writes its report once its result is shown.
    std::map<std::string, std::string> reports;
    for (const auto cap = std::chrono::steady_clock::now() + kStateCap;
         std::chrono::steady_clock::now() < cap && reports.size() < pupils.size();) {
        std::this_thread::sleep_for(50ms);
        reports = reportsIn(folder);
    }
    for (auto& window : windows) {
        ::kill(window->pid(), SIGTERM);
        EXPECT_EQ(window->waitForExit(kStateCap), 0) << window->stderrText();
    }
    reports = reportsIn(folder);
    ASSERT_EQ(reports.size(), 3u) << "one report for each window";
    std::map<std::string, int> byPupil;
    for (const auto& [name, page] : reports) {
        const bool ivanova = page.find(host::htmlEscaped("Иванова Мария")) != std::string::npos;
        const bool petrov = page.find(host::htmlEscaped("Петров Пётр")) != std::string::npos;
        EXPECT_NE(ivanova, petrov) << name << " holds one pupil";
        EXPECT_NE(name.find(ivanova ? "Иванова_Мария" : "Петров_Пётр"), std::string::npos) << name;
        ++byPupil[ivanova ? "Иванова" : "Петров"];
    }
    EXPECT_EQ(byPupil["Иванова"], 2);
    EXPECT_EQ(byPupil["Петров"], 1);
    // The class log holds the three lines, each with its pupil.
    const auto lines = testing_support::lines(testing_support::readFile(log));
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].find("Иванова Мария") != std::string::npos ||
                    lines[i].find("Петров Пётр") != std::string::npos)
            << lines[i];
}

// A class log begun without names: the window's pupil is not left out, the
// file gains the column, and the window says so over the picture and in its
// title (looked at with the window stopped, as the note stands for a while).
TEST(WindowReports, ALogThatGainsThePupilColumnSaysSoInTheWindow) {
    if (const auto missing = window_testing::missingTool({"Xvfb", "xdotool", "xprop"})) {
        if (underCi()) FAIL() << *missing << " is missing: scripts/setup.sh installs it";
        GTEST_SKIP() << *missing << " is not installed";
    }
    window_testing::VirtualDisplay display(1280, 1024);
    ASSERT_TRUE(display.running()) << display.error();
    const std::string folder = testing_support::freshTempDir("gaining-log");
    const std::string log = folder + "/класс.csv";
    ASSERT_EQ(testing_support::runProgramCommand({"--headless", "--results", log, "--keys", kWater}).exitStatus,
              testing_support::ExitStatus::keysRanOut);
    window_testing::ChildProcess window({ST_PROGRAM, "--speed", "max", "--results", log, "--report", "none", "--pupil",
                                         "Сидоров", "--keys", kWater},
                                        {{"DISPLAY", display.name()},
                                         {"ASAN_OPTIONS", "detect_leaks=0"},
                                         {"XDG_PICTURES_DIR", folder},
                                         {"XDG_DATA_HOME", folder + "/data"}},
                                        {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "LC_ALL", "LANG"},
                                        folder);
    const auto logLines = [&] { return testing_support::lines(testing_support::readFile(log)); };
    for (const auto cap = std::chrono::steady_clock::now() + kStateCap;
         std::chrono::steady_clock::now() < cap && logLines().size() < 3 && window.running();)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(logLines().size(), 3u) << window.stderrText();
    EXPECT_NE(logLines()[2].find("Сидоров"), std::string::npos) << logLines()[2];
    // The note stays in the title for a short real time, and comes a moment
    // after the line: the title is read while the window is stopped, and the
    // window goes on between the looks, however slowly they come.
    const std::string noted = "В файл " + log + " добавлен столбец с именем ученика";
    std::string title;
    for (const auto cap = std::chrono::steady_clock::now() + kStateCap;
         std::chrono::steady_clock::now() < cap && title.find(noted) == std::string::npos && window.running();) {
        ::kill(window.pid(), SIGSTOP);
        const auto found =
            window_testing::runTool({"xdotool", "search", "--pid", std::to_string(window.pid())}, display.name());
        const std::string id = found.output.substr(0, found.output.find('\n'));
        title = window_testing::runTool({"xprop", "-id", id, "-notype", "_NET_WM_NAME"}, display.name()).output;
        ::kill(window.pid(), SIGCONT);
        if (title.find(noted) == std::string::npos) std::this_thread::sleep_for(10ms);
    }
    EXPECT_NE(title.find(noted), std::string::npos) << title;
    ::kill(window.pid(), SIGTERM);
    EXPECT_EQ(window.waitForExit(kStateCap), 0) << window.stderrText();
    EXPECT_NE(window.stderrText().find(log + " has gained the column \"pupil\""), std::string::npos)
        << window.stderrText();
}

}  // namespace
