// The window's own lines of the help panel: where its files go and whose
// they are, each within the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/cp866.h"
#include "host/overlay/overlay_drawing.h"
#include "host/window/help_key.h"

namespace {

using namespace display::literals;
using host::PupilState;

// Drops the keys and keeps the order, so that a failed check can print what the panel said.
std::vector<std::string> wordsOf(const std::vector<host::overlay::PanelLine>& lines) {
    std::vector<std::string> words;
    for (const auto& line : lines) words.push_back(line.words);
    return words;
}

// The match is exact and covers the whole line. A line that has keys is passed over even when its
// words are equal, so a key's description can't stand in for a plain line.
bool holdsLine(const std::vector<host::overlay::PanelLine>& lines, std::string_view words) {
    for (const auto& line : lines)
        if (line.keys.empty() && line.words == words) return true;
    return false;
}

TEST(WindowHelpLines, NameThePupilOrThatNoneWasGiven) {
    const host::WindowPlaces places{"/home/p/Pictures", "/home/p/results.csv", "/home/p/report.html"};
    struct Case {
        PupilState state;
        std::string pupil;
        std::string line;
    };
    // Pupils go in as UTF-8 and the expected lines are code page 866, one byte a character. The
    // long name is cut at its end: 8 characters of "Ученик: " and 68 of the 100 letters make 76.
    const std::vector<Case> cases = {
        {PupilState::named, "Иванова Мария, 7Б", std::string("Ученик: Иванова Мария, 7Б"_cp)},
        {PupilState::unnamed, "", std::string("Ученик: не указан"_cp)},
        {PupilState::toBeAsked, "", std::string("Ученик: имя спросят при входе в таблицу"_cp)},
        {PupilState::asking, "", std::string("Ученик: имя спросят при входе в таблицу"_cp)},
        // A name the screen's font lacks letters of (--pupil takes any), and one too long for the panel.
        {PupilState::named, "Іра", std::string("Ученик: ?ра"_cp)},
        {PupilState::named, std::string(100, 'n'), std::string("Ученик: "_cp) + std::string(68, 'n')},
    };
    for (const auto& c : cases) {
        const auto lines = host::windowHelpLines(places, c.state, c.pupil);
        EXPECT_TRUE(holdsLine(lines, c.line)) << c.pupil << ": " << testing::PrintToString(wordsOf(lines));
        // Every line is measured, not just the pupil's, so the lines with the paths must fit the
        // panel too.
        for (const auto& line : lines)
            EXPECT_LE(host::overlay::lineWidth(line), static_cast<std::size_t>(host::overlay::kPanelTextWidth));
    }
}

TEST(WindowHelpLines, SayWhereTheReportGoesOrThatNoneIsWritten) {
    struct Case {
        std::string reportPath;
        std::string line;
    };
    // With this folder the path has 1 + 90 + 12 = 103 characters. It loses its beginning, so the
    // file's name stays readable: 7 for "Отчёт: ", 3 dots, the folder's last 54 and 12 for
    // "/report.html" make 76 again.
    const std::string longFolder(90, 'f');
    const std::vector<Case> cases = {
        {"/home/p/report-20270104-101500.html", std::string("Отчёт: /home/p/report-20270104-101500.html"_cp)},
        {"/" + longFolder + "/report.html",
         std::string("Отчёт: ..."_cp) + longFolder.substr(longFolder.size() - 54) + "/report.html"},
        {"", std::string("Отчёт не записывается"_cp)},
    };
    for (const auto& c : cases) {
        // Only the report's path varies between the cases; an empty one stands for no report.
        const auto lines =
            host::windowHelpLines({"/home/p/Pictures", "/home/p/results.csv", c.reportPath}, PupilState::unnamed, "");
        EXPECT_TRUE(holdsLine(lines, c.line)) << c.reportPath << ": " << testing::PrintToString(wordsOf(lines));
    }
}

}  // namespace

namespace {

// The report is one key away, and the panel says which.
TEST(WindowHelpLines, NameTheKeyThatOpensTheReport) {
    const host::WindowPlaces places{"/home/p/Pictures", "/home/p/results.csv", "/home/p/report.html"};
    const auto lines = host::windowHelpLines(places, PupilState::named, "Иванова");
    const auto f5 = std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.keys == "F5"; });
    // This has to stop the test, because the next line dereferences the iterator.
    ASSERT_NE(f5, lines.end()) << testing::PrintToString(wordsOf(lines));
    EXPECT_EQ(f5->words, std::string("открыть отчёт в браузере"_cp));
    // The path has its own line without keys, apart from the F5 one.
    EXPECT_TRUE(holdsLine(lines, std::string("Отчёт: /home/p/report.html"_cp)));
}

}  // namespace
