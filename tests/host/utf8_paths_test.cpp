// Paths are UTF-8 text everywhere in the program: a name in Cyrillic given on
// the command line or found in the user's folders is the same letters on the
// disk, on Linux and on Windows (where a path made from the bytes of a
// std::string would read them in the ANSI code page: "папка" would become
// "Ð¿Ð°Ð¿ÐºÐ°").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/files/user_folders.h"
#include "host/files/utf8_path.h"
#include "host/pictures/png_image.h"
#include "host/pictures/screenshot_file.h"
#include "host/results/results_log.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

using host::pathOfUtf8;
using host::utf8OfPath;
using testing_support::freshTempDir;
using testing_support::kPastTitle;
using testing_support::readFile;
using testing_support::runProgramCommand;

// The names of the files in `folder`, as UTF-8.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pathOfUtf8(folder)))
        names.push_back(utf8OfPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

struct NameCase {
    const char* name;
    std::string utf8;
    std::wstring wide;  // what Windows names it
};

const std::vector<NameCase> kNames = {
    {"ascii", "shots", L"shots"},
    {"cyrillic", "папка", L"\u043f\u0430\u043f\u043a\u0430"},
    {"capitals and ё", "Мария Ёлкина", L"\u041c\u0430\u0440\u0438\u044f \u0401\u043b\u043a\u0438\u043d\u0430"},
    {"a folder and a file", "Мария/снимок.png",
     L"\u041c\u0430\u0440\u0438\u044f/\u0441\u043d\u0438\u043c\u043e\u043a.png"},
    {"outside the basic plane", "ноты 𝄞", L"\u043d\u043e\u0442\u044b \U0001D11E"},
};

TEST(Utf8Path, TheSameLettersGoToTheSystemAndComeBack) {
    for (const auto& c : kNames) {
        const fs::path path = pathOfUtf8(c.utf8);
#ifdef _WIN32
        EXPECT_EQ(path.native(), c.wide) << c.name;
#else
        EXPECT_EQ(path.native(), c.utf8) << c.name;
#endif
        EXPECT_EQ(utf8OfPath(path), c.utf8) << c.name;
        EXPECT_EQ(utf8OfPath(pathOfUtf8(c.utf8).filename()), utf8OfPath(path.filename())) << c.name;
    }
}

TEST(Utf8Path, AFileMadeByItsNameIsListedByItsName) {
    const std::string dir = freshTempDir("names");
    for (const auto& c : kNames) {
        if (c.utf8.find('/') != std::string::npos) continue;
        std::ofstream(pathOfUtf8(dir) / pathOfUtf8(c.utf8)) << c.name;
    }
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"shots", "Мария Ёлкина", "ноты 𝄞", "папка"}));
}

#ifdef _WIN32
// No file on Windows can be named by a byte that is no UTF-8: it stands for U+FFFD.
TEST(Utf8Path, BytesThatAreNoUtf8AreReplacedOnWindows) {
    EXPECT_EQ(pathOfUtf8("a\xff"
                         "b")
                  .native(),
              L"a\uFFFDb");
    EXPECT_EQ(utf8OfPath(fs::path(std::wstring{L'a', wchar_t(0xD800), L'b'})),
              "a\uFFFD"
              "b");
}
#else
// On Linux a name is bytes, UTF-8 or not: a file named in Latin-1 by another program stays reachable.
TEST(Utf8Path, BytesThatAreNoUtf8StayTheSameOnLinux) {
    const std::string latin1 = "caf\xe9";
    EXPECT_EQ(pathOfUtf8(latin1).native(), latin1);
    EXPECT_EQ(utf8OfPath(pathOfUtf8(latin1)), latin1);
}
#endif

// The command line's paths in Cyrillic: the shots, the screenshot, the text
// and the results log are where they are named, under a folder named like a
// pupil's home folder.
TEST(CyrillicPaths, TheCommandLinesOutputsAreWhereTheyAreNamed) {
    const std::string home = freshTempDir("cyrillic") + "/Мария";
    ASSERT_TRUE(fs::create_directories(pathOfUtf8(home)));
    const std::string toTable = kPastTitle + "{Down}{Down}{Enter}";
    const std::string water =
        toTable + "10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}";
    const auto run =
        runProgramCommand({"--headless", "--keys", water, "--shots", home + "/папка", "--screenshot",
                           home + "/снимок.png", "--text", home + "/экран.txt", "--results", home + "/результаты.csv"});
    ASSERT_EQ(run.exitStatus, display::ExitStatus::keysRanOut) << run.stderrText;
    EXPECT_EQ(namesIn(home), (std::vector<std::string>{"папка", "результаты.csv", "снимок.png", "экран.txt"}));
    const auto shots = namesIn(home + "/папка");
    EXPECT_EQ(shots.back(), "index.tsv");
    EXPECT_EQ(shots.front(), "0001.png");
    const auto picture = host::readPng(home + "/снимок.png");
    ASSERT_TRUE(picture) << picture.failure().message;
    EXPECT_EQ(picture->width, display::kScreenWidth);
    EXPECT_NE(readFile(home + "/экран.txt").find("Обозначение"), std::string::npos);
    EXPECT_NE(readFile(home + "/результаты.csv").find("date and time"), std::string::npos);
}

// A failure names the path in the letters it was given.
TEST(CyrillicPaths, AFailureNamesThePathAsGiven) {
    const std::string missing = freshTempDir("cyrillic-failure") + "/нет такой папки/снимок.png";
    const auto run = runProgramCommand({"--headless", "--keys", kPastTitle, "--screenshot", missing});
    EXPECT_EQ(run.exitStatus, display::ExitStatus::fileUnusable);
    EXPECT_NE(run.stderrText.find("cannot write " + missing + ": "), std::string::npos) << run.stderrText;
}

#ifdef _WIN32
// Windows names the user's folders itself: the pictures go to the Pictures
// folder and the results log into the local application data, each an
// existing folder of the account, whatever letters its name has.
TEST(UserFoldersOnWindows, AreTheAccountsKnownFolders) {
    const fs::path pictures = host::picturesFolder("");
    EXPECT_TRUE(pictures.is_absolute()) << utf8OfPath(pictures);
    EXPECT_TRUE(fs::is_directory(pictures)) << utf8OfPath(pictures);
    const std::string data = host::dataFolder();
    ASSERT_FALSE(data.empty());
    EXPECT_TRUE(fs::is_directory(pathOfUtf8(data))) << data;
    EXPECT_EQ(host::defaultResultsPath(), data + "\\surface-tension\\results.csv");
    EXPECT_EQ(host::picturesFolder("C:\\Users\\Мария\\Снимки").native(),
              L"C:\\Users\\\u041c\u0430\u0440\u0438\u044f\\\u0421\u043d\u0438\u043c\u043a\u0438");
}
#else
// Sets environment variables for one test and puts them back after it.
class UserFoldersUnderMaria : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = freshTempDir("home") + "/Мария";
        fs::create_directories(pathOfUtf8(home_));
        for (const char* name : {"HOME", "XDG_PICTURES_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

    std::string home_;
    std::map<std::string, std::optional<std::string>> saved_;
};

std::tm someSecond() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 25;
    t.tm_hour = 10;
    return t;
}

TEST_F(UserFoldersUnderMaria, TheResultsLogGoesIntoTheDataFolder) {
    const std::string expected = home_ + "/.local/share/surface-tension/results.csv";
    ASSERT_EQ(host::defaultResultsPath(), expected);
    bool headerDue = true;
    ASSERT_FALSE(host::appendRecord(host::defaultResultsPath(), "header\r\n", "record\r\n", true, headerDue));
    EXPECT_EQ(readFile(expected), "header\r\nrecord\r\n");

    const std::string data = home_ + "/данные";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(host::defaultResultsPath(), data + "/surface-tension/results.csv");
}

TEST_F(UserFoldersUnderMaria, ScreenshotsGoIntoThePicturesFolder) {
    const std::string pictures = home_ + "/Изображения";
    const auto fromFile = [&] {
        fs::create_directories(pathOfUtf8(home_) / ".config");
        std::ofstream(pathOfUtf8(home_) / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n";
        return host::picturesFolder("");
    };
    EXPECT_EQ(utf8OfPath(host::picturesFolder("")), home_);
    EXPECT_EQ(utf8OfPath(fromFile()), pictures);
    ::setenv("XDG_PICTURES_DIR", (home_ + "/Снимки").c_str(), 1);
    EXPECT_EQ(utf8OfPath(host::picturesFolder("")), home_ + "/Снимки");
    ::unsetenv("XDG_PICTURES_DIR");

    fs::create_directories(pathOfUtf8(pictures));
    display::Framebuffer framebuffer;
    const auto shot = host::saveScreenshot(host::picturesFolder(""), someSecond(), framebuffer, display::kPalette);
    ASSERT_TRUE(shot) << shot.failure().message;
    EXPECT_EQ(utf8OfPath(*shot), pictures + "/surface-tension-20261225-100000.png");
    EXPECT_EQ(namesIn(pictures), (std::vector<std::string>{"surface-tension-20261225-100000.png"}));
}
#endif

}  // namespace
