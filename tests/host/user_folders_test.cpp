// Where the window keeps its files: the pictures folder as the desktop names
// it, never the current folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/files/user_folders.h"
#include "host/results/results_log.h"
#include "tests/support/headless_run.h"

namespace {

// One case for the parser of user-dirs text, which takes the text and the home folder as
// arguments, so the table needs neither files nor environment variables.
struct UserDirsCase {
    const char* name;
    // A std::string and not a char pointer, because two cases hold a NUL inside the text; they
    // give the length (47 and 23) so that the NUL and what follows it are kept.
    std::string text;
    // Empty when the text yields no usable folder.
    std::string expected;
};

TEST(UserFolders, PicturesLineOfUserDirs) {
    // Later lines override earlier ones, but a line that does not count leaves the earlier value
    // standing: with "/a" followed by a line holding a NUL, the answer is "/a".
    const std::vector<UserDirsCase> cases = {
        {"home relative", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/pupil/Bilder"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/class/pictures\"\n", "/srv/class/pictures"},
        {"the home itself", "XDG_PICTURES_DIR=\"$HOME\"", "/home/pupil"},
        {"comments and blanks", "# XDG_PICTURES_DIR=\"/nowhere\"\n  XDG_PICTURES_DIR=\"$HOME/Изображения\"\n",
         "/home/pupil/Изображения"},
        {"the last line wins", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
        {"relative, unusable", "XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"dot relative, unusable", "XDG_PICTURES_DIR=\"./Pictures\"\n", ""},
        {"tilde is no home", "XDG_PICTURES_DIR=\"~/Pictures\"\n", ""},
        {"$HOME glued to a name", "XDG_PICTURES_DIR=\"$HOMEPictures\"\n", ""},
        {"another variable's home", "XDG_PICTURES_DIR=\"$HOMEDIR/Pictures\"\n", ""},
        {"another variable", "XDG_PICTURES_DIRS=\"/x\"\nXDG_HOMEPICTURES_DIR=\"/y\"\n", ""},
        {"no line", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"a comment after the value", "XDG_PICTURES_DIR=\"$HOME/P\" # \"c\"\n", "/home/pupil/P"},
        {"a line with a NUL is no line", std::string("XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\0/c\"\n", 47),
         "/a"},
        {"a NUL after the value", std::string("XDG_PICTURES_DIR=\"/b\"\0\n", 23), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::picturesDirFromUserDirs(c.text, "/home/pupil"), c.expected) << c.name;
}

// Restores the variables a test changes.
class Environment : public ::testing::Test {
protected:
    void set(const char* name, const std::string& value) {
        // Must come before the change, or the new value would be saved as the old one.
        remember(name);
        ::setenv(name, value.c_str(), 1);
    }
    void unset(const char* name) {
        remember(name);
        ::unsetenv(name);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    void remember(const char* name) {
        const char* value = std::getenv(name);
        // The text is copied, since a later setenv may invalidate the pointer getenv returned. An
        // absent variable is kept as nullopt, apart from one set to an empty string.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Sources are added from the weakest to the strongest while the earlier ones stay in place, so
// each step shows that the new one wins over those before it.
TEST_F(Environment, PicturesFolderInTheOrderADesktopUsesThem) {
    const std::string home = testing_support::freshTempDir("home");
    set("HOME", home);
    // Otherwise the settings of the desktop running the tests would decide the answer.
    unset("XDG_PICTURES_DIR");
    unset("XDG_CONFIG_HOME");
    EXPECT_EQ(host::picturesFolder(""), home);  // nothing named: the home folder
    std::filesystem::create_directories(home + "/.config");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next call reads it. The Pictures folder itself is not created here: the answer is a name,
    // whether or not the folder exists.
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
    EXPECT_EQ(host::picturesFolder(""), home + "/Pictures");
    set("XDG_PICTURES_DIR", "/srv/shots");
    EXPECT_EQ(host::picturesFolder(""), "/srv/shots");
    // An explicit folder is returned as given, even a relative one, and wins over the variable
    // still set above.
    EXPECT_EQ(host::picturesFolder("out"), "out");  // --output-dir
}

// A relative folder in an XDG variable is not to be used: the folder is found
// as if the variable were not set. Each test runs in a folder that holds the
// relative names, so that taking one as a path would find something.
class RelativeXdgFolders : public Environment {
protected:
    // Lays out two answers: the right one under the home folder, and "/wrong/pictures" under the
    // folder the test runs in, which shows up if a relative value is followed.
    void SetUp() override {
        home_ = testing_support::freshTempDir("xdg-home");
        set("HOME", home_);
        unset("XDG_PICTURES_DIR");
        unset("XDG_CONFIG_HOME");
        unset("XDG_DATA_HOME");
        std::filesystem::create_directories(home_ + "/.config");
        std::ofstream(home_ + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
        here_ = testing_support::freshTempDir("xdg-here");
        // Both names lead to one folder, so the second round rewrites the same file. The first
        // must come first, as "config/.." resolves only once "config" exists.
        for (const char* config : {"config", "config/../config"}) {
            std::filesystem::create_directories(here_ + "/" + config);
            std::ofstream(here_ + "/" + config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/wrong/pictures\"\n";
        }
        // Saved before the move, because the current folder belongs to the whole process and later
        // tests would inherit it.
        was_ = std::filesystem::current_path();
        std::filesystem::current_path(here_);
    }
    void TearDown() override {
        std::filesystem::current_path(was_);
        // Overriding TearDown replaces the base one, so it has to be called explicitly.
        Environment::TearDown();
    }
    // The first three lead to the wrong file made in SetUp; "~/config" and the empty value have no
    // such file and check that neither a tilde nor emptiness counts as a folder.
    static constexpr const char* kNotAbsolute[] = {"config", "./config", "config/../config", "~/config", ""};
    std::string home_, here_;
    std::filesystem::path was_;
};

TEST_F(RelativeXdgFolders, ConfigHomeIsIgnored) {
    for (const char* value : kNotAbsolute) {
        set("XDG_CONFIG_HOME", value);
        // Reached through the .config folder under HOME, the default when the variable is passed
        // over.
        EXPECT_EQ(host::picturesFolder(""), home_ + "/Pictures") << "XDG_CONFIG_HOME=" << value;
    }
}

TEST_F(RelativeXdgFolders, PicturesDirIsIgnored) {
    for (const char* value : kNotAbsolute) {
        set("XDG_PICTURES_DIR", value);
        // The fallback is the next source, the user-dirs file, and not the bare home folder.
        EXPECT_EQ(host::picturesFolder(""), home_ + "/Pictures") << "XDG_PICTURES_DIR=" << value;
    }
}

TEST_F(RelativeXdgFolders, DataHomeIsIgnored) {
    for (const char* value : kNotAbsolute) {
        set("XDG_DATA_HOME", value);
        // Only the path's text is compared, so no results file has to exist.
        EXPECT_EQ(host::defaultResultsPath(), home_ + "/.local/share/surface-tension/results.csv")
            << "XDG_DATA_HOME=" << value;
    }
}

TEST_F(Environment, ResultsLogInTheDataFolder) {
    set("HOME", "/home/pupil");
    unset("XDG_DATA_HOME");
    EXPECT_EQ(host::defaultResultsPath(), "/home/pupil/.local/share/surface-tension/results.csv");
    set("XDG_DATA_HOME", "/var/class");
    // The variable stands in for the whole "$HOME/.local/share" part; the program's own folder and
    // file name follow it either way.
    EXPECT_EQ(host::defaultResultsPath(), "/var/class/surface-tension/results.csv");
}

}  // namespace
