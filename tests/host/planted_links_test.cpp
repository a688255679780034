// A class folder that a group shares: whatever another account plants there
// under the names the program will choose, the program never writes through
// it into a file of the account that runs it.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/files/utf8_path.h"
#include "host/pictures/screenshot_file.h"
#include "host/report/session_report.h"
#include "host/results/results_log.h"
#include "host/results/results_shape.h"
#include "tests/report/outcomes.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

using testing_support::freshTempDir;
using testing_support::readFile;

// Two accounts of one class group, made for the test: no account needs to
// exist for a process to take its numbers, as setpriv does.
constexpr uid_t kPupil = 61001, kIntruder = 61002;
constexpr gid_t kClass = 61000;

context::TableOutcome water() {
    return testing_support::outcomeOfCells({"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"});
}

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

// Runs `work` in a child process as `uid` of the class group; true when it
// ended with status 0.
bool runAs(uid_t uid, const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const gid_t groups[] = {kClass};
        const bool became = ::setgroups(1, groups) == 0 && ::setresgid(kClass, kClass, kClass) == 0 &&
                            ::setresuid(uid, uid, uid) == 0 && ::geteuid() == uid;
        ::_exit(became && work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The names a report started at any second from now to 20 s on could
// choose, for a pupil and without one, the first ten of each minute.
std::set<std::string> predictableNames(const std::string& pupil) {
    std::set<std::string> names;
    const std::time_t now = std::time(nullptr);
    for (std::time_t when = now; when <= now + 20; ++when)
        for (const auto& who : {pupil, std::string()})
            for (int number = 1; number <= 10; ++number)
                names.insert(host::sessionReportName(who, localTime(when), number));
    return names;
}

struct ClassFolder {
    std::string root, folder, home, precious;
};

// /tmp/…/class (the group's, group-writable, no sticky bit) and the pupil's
// home with a file only the pupil may read.
ClassFolder classFolder() {
    ClassFolder made;
    char name[] = "/tmp/st-class-XXXXXX";
    const char* root = ::mkdtemp(name);
    EXPECT_NE(root, nullptr);
    made.root = root ? root : "";
    made.folder = made.root + "/класс";
    made.home = made.root + "/pupil";
    made.precious = made.home + "/сочинение.txt";
    fs::create_directories(made.folder);
    fs::create_directories(made.home);
    EXPECT_FALSE(host::writeFile(made.precious, "моё сочинение\n"));
    EXPECT_EQ(::chmod(made.root.c_str(), 0755), 0);
    EXPECT_EQ(::chown(made.folder.c_str(), 0, kClass), 0);
    EXPECT_EQ(::chmod(made.folder.c_str(), 0770), 0);
    EXPECT_EQ(::chown(made.home.c_str(), kPupil, kPupil), 0);
    EXPECT_EQ(::chmod(made.home.c_str(), 0700), 0);
    EXPECT_EQ(::chown(made.precious.c_str(), kPupil, kPupil), 0);
    EXPECT_EQ(::chmod(made.precious.c_str(), 0600), 0);
    return made;
}

// A pipe each way between the test and a child, to wait for states.
struct Signal {
    int fds[2] = {-1, -1};
    Signal() { EXPECT_EQ(::pipe(fds), 0); }
    ~Signal() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    bool give() const { return ::write(fds[1], "x", 1) == 1; }
    bool await() const {
        char c = 0;
        return ::read(fds[0], &c, 1) == 1;
    }
};

TEST(PlantedLinks, AnotherAccountsLinksUnderEveryReportNameAreNeverWrittenThrough) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts need root to take their numbers";
    const ClassFolder place = classFolder();
    const std::string pupil = "Иванова Мария";
    const auto names = predictableNames(pupil);
    // The intruder plants a link to the pupil's file under every name a report could take.
    ASSERT_TRUE(runAs(kIntruder, [&] {
        for (const auto& name : names)
            if (::symlink(place.precious.c_str(), (place.folder + "/" + name).c_str()) != 0) return false;
        return true;
    }));
    for (const auto& name : names) ASSERT_TRUE(fs::is_symlink(place.folder + "/" + name)) << name;

    // The pupil's run writes its report after each result; between two, the
    // intruder puts a link in the place of the report it wrote.
    const Signal written, replaced, reportPath;
    const pid_t intruder = ::fork();
    ASSERT_GE(intruder, 0);
    if (intruder == 0) {
        const bool ok = runAs(kIntruder, [&] {
            if (!written.await()) return false;
            std::string path;
            char c = 0;
            while (::read(reportPath.fds[0], &c, 1) == 1 && c != '\n') path += c;
            const std::string aside = path + ".aside";
            return ::symlink(place.precious.c_str(), aside.c_str()) == 0 &&
                   ::rename(aside.c_str(), path.c_str()) == 0 && replaced.give();
        });
        ::_exit(ok ? 0 : 1);
    }
    std::string firstPath, lastPath;
    const bool pupilsRun = runAs(kPupil, [&] {
        host::SessionReport report("", pupil, 20, host::ResultsLog::localNow, true);
        report.nameItselfIn(place.folder, host::ResultsLog::localNow());
        report.tableOutcome(water());
        const std::string first = report.path() + "\n";
        if (report.path().empty() || !written.give() ||
            ::write(reportPath.fds[1], first.data(), first.size()) != static_cast<ssize_t>(first.size()) ||
            !replaced.await())
            return false;
        report.tableOutcome(water());
        const std::string paths = first + report.path() + "\n";
        return host::writeFile(place.home + "/paths.txt", paths) == std::nullopt;
    });
    int status = 0;
    ::waitpid(intruder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the intruder put its link in place";
    ASSERT_TRUE(pupilsRun);
    const auto paths = testing_support::lines(readFile(place.home + "/paths.txt"));
    ASSERT_EQ(paths.size(), 2u);
    firstPath = paths[0];
    lastPath = paths[1];

    // The pupil's file is as it was, and the pupil's.
    EXPECT_EQ(readFile(place.precious), "моё сочинение\n");
    struct stat precious {};
    ASSERT_EQ(::stat(place.precious.c_str(), &precious), 0);
    EXPECT_EQ(precious.st_uid, kPupil);
    // Every link is still a link; the report took a name nobody had, twice.
    for (const auto& name : names) EXPECT_TRUE(fs::is_symlink(place.folder + "/" + name)) << name;
    EXPECT_TRUE(fs::is_symlink(firstPath));
    EXPECT_NE(firstPath, lastPath);
    EXPECT_FALSE(fs::is_symlink(lastPath));
    struct stat report {};
    ASSERT_EQ(::lstat(lastPath.c_str(), &report), 0);
    EXPECT_TRUE(S_ISREG(report.st_mode));
    EXPECT_EQ(report.st_uid, kPupil);
    EXPECT_NE(readFile(lastPath).find("Иванова Мария"), std::string::npos);
    fs::remove_all(place.root);
}

// The window's F12 pictures and Ctrl+F12 recordings take dated names the
// same way: a link under each of them is passed over, never written through.
TEST(PlantedLinks, DatedPicturesAndRecordingsPassOverEveryPlantedLink) {
    const std::string folder = freshTempDir("dated-links") + "/pictures";
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string target = freshTempDir("dated-links-target") + "/precious.txt";
    ASSERT_FALSE(host::writeFile(target, "precious\n"));
    const std::time_t now = std::time(nullptr);
    for (const char* extension : {".png", ".gif"}) {
        for (int number = 1; number <= 5; ++number)
            fs::create_symlink(target, folder + "/" + host::datedName(localTime(now), number, extension));
        const auto written = host::writeDatedFile(folder, localTime(now), extension, [](host::FileSink& sink) {
            return sink.write("picture") ? std::nullopt : std::optional<std::string>(sink.failure());
        });
        ASSERT_TRUE(written) << written.failure().message;
        EXPECT_EQ(written->filename().string(), host::datedName(localTime(now), 6, extension));
        EXPECT_FALSE(fs::is_symlink(*written));
        EXPECT_EQ(readFile(written->string()), "picture");
    }
    EXPECT_EQ(readFile(target), "precious\n");
}

// The default log is a name the program chose too: a link in its place is
// followed only where no one else may have put it.
TEST(PlantedLinks, TheDefaultLogFollowsALinkOnlyInAFolderNoOneElseWritesTo) {
    const std::string dir = freshTempDir("default-log-link");
    const std::string target = dir + "/elsewhere.csv";
    ASSERT_FALSE(host::writeFile(target, "target\r\n"));
    for (const auto& [mode, followed] : {std::pair{0755, true}, std::pair{0775, false}, std::pair{0757, false}}) {
        const std::string folder = dir + "/data-" + std::to_string(mode);
        fs::create_directories(folder);
        ASSERT_EQ(::chmod(folder.c_str(), static_cast<mode_t>(mode)), 0);
        fs::create_symlink(target, folder + "/results.csv");
        bool headerDue = true;
        const auto failure = host::appendRecord(folder + "/results.csv", "header\r\n", "line\r\n", true, headerDue);
        EXPECT_EQ(!failure, followed) << std::oct << mode;
        if (failure) {
            EXPECT_NE(failure->message.find("a symbolic link in a folder that other users may write to"),
                      std::string::npos)
                << failure->message;
        }
        // A log named on the command line is the user's choice: its link is followed wherever it is.
        EXPECT_FALSE(host::appendRecord(folder + "/results.csv", "header\r\n", "named\r\n", false, headerDue));
    }
    EXPECT_EQ(readFile(target), "target\r\nline\r\nnamed\r\nnamed\r\nnamed\r\n");
}

// The default log in a folder that others may write to is made anew (to gain
// the pupil column) in the place of the very file it locked, never through a link.
TEST(PlantedLinks, TheDefaultLogInASharedFolderGainsItsColumnInItsOwnPlace) {
    const std::string folder = freshTempDir("shared-default-log") + "/data";
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string log = folder + "/results.csv";
    bool headerDue = true;
    ASSERT_FALSE(host::appendRecord(log, "date and time\r\n", "first\r\n", true, headerDue));
    const auto linesFor = [](std::string_view) {
        host::RecordLines lines{"date and time,pupil\r\n", "second,Сидоров\r\n", {}};
        lines.remade = [](std::string_view text) { return host::withPupilColumn(text, host::ResultsFormat::standard); };
        return lines;
    };
    ASSERT_FALSE(host::appendRecord(log, linesFor, true, headerDue));
    EXPECT_EQ(readFile(log), "date and time,pupil\r\nfirst,\r\nsecond,Сидоров\r\n");
    EXPECT_FALSE(fs::is_symlink(log));
}

}  // namespace
