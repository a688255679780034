// The program's command line and its outputs, run as a real command.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/pictures/png_image.h"
#include "tests/support/case_names.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

using display::ExitStatus;

namespace {

using testing_support::freshTempDir;
using testing_support::kPastTitle;
using testing_support::runProgramCommand;

using testing_support::lines;
using testing_support::readFile;

// Colour of the pixel in the middle of a text cell's lower left corner area.
std::array<int, 3> rgbAt(const host::RgbImage& image, int x, int y) {
    // Pixels are three bytes each, stored row by row without padding. At width 640 the pixel (172,
    // 84) starts at byte (84 * 640 + 172) * 3 = 161796. x and y must lie inside the image, as
    // nothing here checks them.
    const auto* p = &image.rgb[static_cast<std::size_t>((y * image.width + x) * 3)];
    return {p[0], p[1], p[2]};
}

TEST(CommandLine, HeadlessRunWritesTheMenuAsTextAndPicture) {
    const std::string dir = freshTempDir("menu");
    const auto result = runProgramCommand(
        {"--headless", "--keys", kPastTitle, "--text", dir + "/t.txt", "--screenshot", dir + "/m.png"});
    // The script gets past the title but never picks the ending item, so the run stops for want of
    // keys and reports keysRanOut, not ended.
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    const auto rows = lines(readFile(dir + "/t.txt"));
    ASSERT_EQ(rows.size(), 25u);
    // The vector counts from 0, so rows[6] is screen row 7. The 20 blanks, 31 frame characters and
    // 29 blanks make the full 80 columns; trailing blanks are part of the output. The menu's words
    // mix Latin and Cyrillic letters that look alike, so retyping them can break the comparison.
    EXPECT_EQ(rows[6], std::string(20, ' ') + "┌─────────── МEHЮ ────────────┐" + std::string(29, ' '));
    EXPECT_EQ(rows[7], std::string(20, ' ') + "│ Oписaниe выпoлнeния paбoты  │" + std::string(29, ' '));
    EXPECT_EQ(rows[10], std::string(20, ' ') + "│       Конец работы          │" + std::string(29, ' '));
    EXPECT_EQ(rows[11], std::string(20, ' ') + "└─────────────────────────────┘" + std::string(29, ' '));

    host::RgbImage image;
    ASSERT_TRUE(testing_support::readPicture(dir + "/m.png", image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 350);
    // the frame's line in the cell of row 7, column 22 is light grey
    bool grey = false;
    // Looks down the middle of the cell, x = 172 and y 84 to 97, so the test does not depend on
    // the exact height of the line.
    for (int y = 14 * 6; y < 14 * 7; ++y) grey |= rgbAt(image, 8 * 21 + 4, y) == std::array<int, 3>{0xAA, 0xAA, 0xAA};
    EXPECT_TRUE(grey);
    // item 1's cells show blue behind them, item 2's black
    EXPECT_EQ(rgbAt(image, 8 * 22, 14 * 7), (std::array<int, 3>{0x00, 0x00, 0xAA}));
    EXPECT_EQ(rgbAt(image, 8 * 22, 14 * 8), (std::array<int, 3>{0, 0, 0}));
    // and yellow letters on both
    bool yellow1 = false, yellow2 = false;
    // Covers columns 23 to 48 of both items. One yellow pixel in each is enough, which keeps the
    // test independent of the glyph shapes.
    for (int x = 8 * 22; x < 8 * 48; ++x)
        for (int y = 0; y < 14; ++y) {
            yellow1 |= rgbAt(image, x, 14 * 7 + y) == std::array<int, 3>{0xFF, 0xFF, 0x55};
            yellow2 |= rgbAt(image, x, 14 * 8 + y) == std::array<int, 3>{0xFF, 0xFF, 0x55};
        }
    EXPECT_TRUE(yellow1);
    EXPECT_TRUE(yellow2);
}

TEST(CommandLine, ShotsAtEveryDeliveredKey) {
    // Neither folder below the temporary one exists yet, so the run has to create both.
    const std::string dir = freshTempDir("shots") + "/new/folder";
    const auto result = runProgramCommand({"--headless", "--keys", kPastTitle + "{Down}{Down}", "--shots", dir});
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    const auto index = lines(readFile(dir + "/index.tsv"));
    // Each character of kPastTitle counts as one key, and the two Downs add two more.
    const std::size_t shots = kPastTitle.size() + 2;
    // The extra line is the header.
    ASSERT_EQ(index.size(), shots + 1);
    EXPECT_EQ(index[0], "shot\tvirtual_ms\tmode");
    // Adding 10000 and dropping the first digit pads the number to four places: 4 becomes 10004
    // and then "0004". This holds for fewer than 10000 shots.
    EXPECT_EQ(index[shots].substr(0, 5), std::to_string(10000 + shots).substr(1) + "\t");
    EXPECT_NE(index[shots].find("\ttext"), std::string::npos);
    for (std::size_t i = 1; i <= shots; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "%04zu", i);
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + name + ".png"));
        EXPECT_EQ(lines(readFile(dir + "/" + name + ".txt")).size(), 25u);
    }
    // the last shot was taken before the second Down: item 2 highlighted
    EXPECT_FALSE(std::filesystem::exists(dir + "/" + std::to_string(shots + 1) + ".png"));
}

TEST(CommandLine, EndingItemExitsZero) {
    // The menu has four items, so three Downs lead from the first to the last. The calls below get
    // there with one Up, which wraps round from the first item.
    EXPECT_EQ(runProgramCommand({"--headless", "--keys", kPastTitle + "{Down}{Down}{Down}{Enter}"}).exitStatus,
              ExitStatus::ended);
    // The speed, whether max or a fraction such as 2.5, must be accepted and must not change how
    // the run ends.
    EXPECT_EQ(runProgramCommand({"--headless", "--keys", kPastTitle + "{Up}{Enter}", "--speed", "max"}).exitStatus,
              ExitStatus::ended);
    EXPECT_EQ(runProgramCommand({"--headless", "--keys", kPastTitle + "{Up}{Enter}", "--speed", "2.5"}).exitStatus,
              ExitStatus::ended);
}

TEST(CommandLine, KeysFromAFile) {
    const std::string dir = freshTempDir("keysfile");
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before the program reads it.
    std::ofstream(dir + "/keys.txt") << kPastTitle << "{Up}\n{Enter}\n";
    EXPECT_EQ(runProgramCommand({"--headless", "--keys-file", dir + "/keys.txt"}).exitStatus, ExitStatus::ended);
}

struct BadCall {
    std::vector<std::string> arguments;
    ExitStatus exitStatus;
    // Text that the first line of the error output must contain.
    const char* mentions;
};

void PrintTo(const BadCall& call, std::ostream* out) {
    for (const auto& argument : call.arguments) *out << argument << " ";
    *out << "exits " << exitCode(call.exitStatus) << " mentioning " << call.mentions;
}

// The arguments after --headless, a negative number written out.
std::string nameOf(const BadCall& call) {
    std::string text;
    // Starts at 1 because every row of the table begins with --headless, which would tell the
    // names nothing.
    for (std::size_t i = 1; i < call.arguments.size(); ++i) {
        const std::string& argument = call.arguments[i];
        // A dash followed by a digit marks a number: "-1" becomes "minus1", while "--speed" has a
        // second dash and stays as it is. The cast is needed because isdigit is undefined for
        // negative char values.
        const bool negative =
            argument.size() > 1 && argument[0] == '-' && std::isdigit(static_cast<unsigned char>(argument[1]));
        text += (negative ? "minus" + argument.substr(1) : argument) + " ";
    }
    return testing_support::caseName(text);
}

class CommandLineErrors : public ::testing::TestWithParam<BadCall> {};

TEST_P(CommandLineErrors, OneLineAndTheRightStatus) {
    const auto& c = GetParam();
    const auto result = runProgramCommand(c.arguments);
    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.stderrText;
    const auto first = lines(result.stderrText);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first[0].find(c.mentions), std::string::npos) << result.stderrText;
    // A bad command line also prints the usage text, so its output may be longer. An unusable file
    // must give exactly one line.
    if (c.exitStatus == ExitStatus::badCommandLine) EXPECT_NE(result.stderrText.find("usage:"), std::string::npos);
    else EXPECT_EQ(first.size(), 1u);
}

// Two blanks in --keys are two keys, so --record-from 3 lies one past the end. --keys together
// with --keys-file is refused even though /dev/null can be read. The output paths are ones that
// cannot be created: /nonexistent is not there, and /proc takes no new folders.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(
        BadCall{{"--headless", "--bogus"}, ExitStatus::badCommandLine, "--bogus"},
        BadCall{{"--headless", "--keys", "{Nope}"}, ExitStatus::badCommandLine, "{Nope}"},
        BadCall{{"--headless", "--speed", "0"}, ExitStatus::badCommandLine, "--speed"},
        BadCall{{"--headless", "--speed", "-1"}, ExitStatus::badCommandLine, "--speed"},
        BadCall{{"--headless", "--speed", "fast"}, ExitStatus::badCommandLine, "fast"},
        BadCall{{"--headless", "--record-scale", "2"}, ExitStatus::badCommandLine, "--record"},
        BadCall{{"--headless", "--keys", "  ", "--record-from", "1"}, ExitStatus::badCommandLine, "--record"},
        BadCall{{"--headless", "--keys", "  ", "--record", "r.gif", "--record-from", "3"},
                ExitStatus::badCommandLine,
                "--record-from: 3 is too large: the script has 2 keys"},
        BadCall{{"--headless", "--record", "r.gif", "--record-scale", "5"},
                ExitStatus::badCommandLine,
                "--record-scale"},
        BadCall{{"--headless", "--keys", "a", "--keys-file", "/dev/null"}, ExitStatus::badCommandLine, "--keys"},
        BadCall{{"--headless", "--keys-file", "/nonexistent/keys.txt"},
                ExitStatus::fileUnusable,
                "/nonexistent/keys.txt"},
        BadCall{{"--headless", "--screenshot", "/nonexistent/dir/s.png"},
                ExitStatus::fileUnusable,
                "/nonexistent/dir/s.png"},
        BadCall{{"--headless", "--text", "/nonexistent/dir/t.txt"}, ExitStatus::fileUnusable, "/nonexistent/dir/t.txt"},
        BadCall{{"--headless", "--keys", " ", "--shots", "/proc/no-shots-here"},
                ExitStatus::fileUnusable,
                "/proc/no-shots-here"}),
    [](const auto& test) { return nameOf(test.param); });

TEST(CommandLine, FailedOutputLeavesNoPartialFile) {
    const std::string dir = freshTempDir("partial");
    // The surrounding folder stays writable, so a temporary file could still be created there;
    // only putting the result in place has to fail.
    std::filesystem::create_directory(dir + "/taken.png");  // a folder where the file should go
    const auto result = runProgramCommand({"--headless", "--keys", kPastTitle, "--screenshot", dir + "/taken.png"});
    EXPECT_EQ(result.exitStatus, ExitStatus::fileUnusable);
    EXPECT_NE(result.stderrText.find(dir + "/taken.png"), std::string::npos);
    std::size_t entries = 0;
    // The folder was fresh, so anything beyond taken.png would come from the run.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u);  // only the folder, no leftover temporary file
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(runProgramCommand({"--help"}).exitStatus, ExitStatus::ended);
    EXPECT_EQ(runProgramCommand({"--version"}).exitStatus, ExitStatus::ended);
}

}  // namespace

namespace {

TEST(CommandLine, AspectWritesScreenshotAndShotsAt4By3) {
    const std::string dir = freshTempDir("aspect");
    const auto result = runProgramCommand(
        {"--headless", "--aspect", "--keys", kPastTitle, "--shots", dir + "/shots", "--screenshot", dir + "/menu.png"});
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    // Both ways of writing pictures are checked. The plain picture is 640 by 350; here it becomes
    // 1280 by 960, which is exactly 4:3.
    for (const std::string name : {"/menu.png", "/shots/0001.png", "/shots/0002.png"}) {
        host::RgbImage image;
        ASSERT_TRUE(testing_support::readPicture(dir + name, image));
        EXPECT_EQ(image.width, 1280) << name;
        EXPECT_EQ(image.height, 960) << name;
    }
    // The text cells are the same in either shape.
    EXPECT_EQ(lines(readFile(dir + "/shots/0002.txt")).size(), 25u);
}

// A headless run never loads the window's libraries: the dynamic loader
// names every library it loads.
// "-" as the key file is standard input.
TEST(CommandLine, KeyFileDashIsStandardInput) {
    const std::string dir = freshTempDir("stdin-keys");
    // The shell runs a pipeline and returns the status of its last command, which is the program
    // and not printf. The paths stand in single quotes, so they must not contain one themselves.
    const std::string command = "printf '  {Down}' | '" + std::string(ST_PROGRAM) +
                                "' --headless --keys-file - --text '" + dir + "/t.txt' 2>/dev/null";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only if the
    // process ended normally.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), display::exitCode(ExitStatus::keysRanOut));
    const auto rows = lines(readFile(dir + "/t.txt"));
    ASSERT_EQ(rows.size(), 25u);
    // rows[8] is screen row 9, the second menu item. Finding it shows that the two blanks from
    // standard input got past the title.
    EXPECT_NE(rows[8].find("Гpaфичeскoe oписaниe paбoты"), std::string::npos) << rows[8];
}

TEST(CommandLine, HeadlessRunLoadsNoDesktopLibrary) {
    ::setenv("LD_DEBUG", "libs", 1);
    // LD_DEBUG has to be set before this call, since the program inherits it when it starts. It is
    // removed straight afterwards, before an ASSERT can leave the test, so later runs do not
    // inherit it.
    const auto result = runProgramCommand({"--headless", "--keys", kPastTitle});
    ::unsetenv("LD_DEBUG");
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut);
    // The loader's output must name a library that is expected. Without this check, empty output
    // would let the loop below pass while proving nothing.
    ASSERT_NE(result.stderrText.find("libpng"), std::string::npos) << "LD_DEBUG told nothing";
    // These are beginnings of file names, so a library is found whatever version follows in its
    // name.
    for (const char* library : {"libSDL2", "libX11", "libwayland", "libGL", "libasound", "libpulse"})
        EXPECT_EQ(result.stderrText.find(library), std::string::npos) << library;
}

}  // namespace
