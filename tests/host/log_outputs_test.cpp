// No output of a run may be the results log it adds to: the window's
// default log as well as one named with --results, by any of its names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/files/utf8_path.h"
#include "host/results/results_log.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

using display::ExitStatus;
using host::pathOfUtf8;
using testing_support::freshTempDir;
using testing_support::readFile;
using testing_support::runProgramCommand;

const std::string kLog = "date and time,σ (mN/m)\r\n2027-01-04 10:15:00,71.93\r\n";

#ifdef _WIN32
// Windows names the data folder itself: the account's own default log is
// the one looked at, and it is left as it was found.
class DefaultLogOfTheAccount : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = host::defaultResultsPath();
        ASSERT_FALSE(log_.empty());
        existed_ = fs::exists(pathOfUtf8(log_));
    }
    void TearDown() override {
        if (!existed_) fs::remove(pathOfUtf8(log_));
    }
    std::string log_;
    bool existed_ = false;
};
#else
// HOME is a scratch folder for one test, with no XDG data folder and no
// display (a command line that is not refused must not open a window).
class DefaultLogOfTheAccount : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = freshTempDir("default-log-home");
        for (const char* name : {"HOME", "XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("HOME", home_.c_str(), 1);
        log_ = host::defaultResultsPath();
        ASSERT_EQ(log_, home_ + "/.local/share/surface-tension/results.csv");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    std::string home_;
    std::map<std::string, std::optional<std::string>> saved_;
    std::string log_;
};
#endif

// Each output option naming the log, in the window (no --headless) where the
// default log is kept: status 2, the message naming both, the log as it was.
void expectEveryOutputRefused(const std::string& log, const std::vector<std::string>& names) {
    const std::string before = readFile(log);
    const bool existed = fs::exists(pathOfUtf8(log));
    for (const std::string option : {"--report", "--text", "--screenshot", "--record", "--shots"})
        for (const auto& name : names) {
            const auto run = runProgramCommand({option, name});
            EXPECT_EQ(run.exitStatus, ExitStatus::badCommandLine) << option << " " << name << ": " << run.stderrText;
            EXPECT_NE(run.stderrText.find("the window's results log and " + option + " name the same file"),
                      std::string::npos)
                << run.stderrText;
            EXPECT_EQ(readFile(log), before) << option << " " << name;
            EXPECT_EQ(fs::exists(pathOfUtf8(log)), existed) << option << " " << name;
        }
}

TEST_F(DefaultLogOfTheAccount, NoOutputOfTheWindowMayBeItsDefaultLog) {
    // Before the first result there is no log yet: its path is compared.
    if (!fs::exists(pathOfUtf8(log_))) expectEveryOutputRefused(log_, {log_});
    fs::create_directories(pathOfUtf8(log_).parent_path());
    if (!fs::exists(pathOfUtf8(log_))) {
        ASSERT_FALSE(host::writeFile(log_, kLog));
    }
    std::vector<std::string> names{log_, host::utf8OfPath(pathOfUtf8(log_).parent_path() / "." / "results.csv")};
#ifndef _WIN32
    // Another name of the same file, a link or a hard link, is the same log.
    const std::string link = home_ + "/ссылка.csv", hardLink = home_ + "/жёсткая.csv";
    fs::create_symlink(pathOfUtf8(log_), pathOfUtf8(link));
    fs::create_hard_link(pathOfUtf8(log_), pathOfUtf8(hardLink));
    names.insert(names.end(), {link, hardLink});
#endif
    expectEveryOutputRefused(log_, names);
}

#ifndef _WIN32
// (On Windows the account's one default log is the test's above, which may
// run at the same time.)
TEST_F(DefaultLogOfTheAccount, AnOutputBesideTheDefaultLogOrAnotherLogIsNotRefused) {
    const std::string dir = freshTempDir("not-the-log");
    // --results names another log: the default one is not kept, so it is no conflict.
    const std::vector<std::vector<std::string>> lines = {
        {"--headless", "--keys", "  ", "--text", log_},
        {"--headless", "--keys", "  ", "--results", dir + "/class.csv", "--text", dir + "/results.txt"},
    };
    fs::create_directories(pathOfUtf8(log_).parent_path());
    for (const auto& arguments : lines) {
        const auto run = runProgramCommand(arguments);
        EXPECT_EQ(run.exitStatus, ExitStatus::keysRanOut) << run.stderrText;
    }
    EXPECT_EQ(testing_support::lines(readFile(log_)).size(), 25u)
        << "a headless run keeps no log unless asked: its --text may go anywhere";
    fs::remove(pathOfUtf8(log_));
}
#endif

}  // namespace
