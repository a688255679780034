// Files and inputs that could be turned against the user, one case for each
// way they once were: device and link outputs, planted temporary names, key
// files without end or unreadable, speeds that overflow the pacer, shots
// folders shared or reused or interrupted, escapes in messages, long names
// and full disks, one file given twice. (Queued fullscreen toggles need a
// window: they are in the window suite.) The device cases make their own
// nodes in a scratch folder and are skipped where mknod is not permitted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>

#include "host/realtime/real_time_pacer.h"
#include "tests/host/program_process.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using host_testing::runProgramProcess;
using host_testing::SignalLater;
using testing_support::kPastTitle;
using testing_support::lines;
using testing_support::readFile;

using display::ExitStatus;
constexpr int kKeysRanOut = display::exitCode(ExitStatus::keysRanOut);
constexpr int kBadCommandLine = display::exitCode(ExitStatus::badCommandLine);
constexpr int kFileUnusable = display::exitCode(ExitStatus::fileUnusable);
constexpr int kEnded = display::exitCode(ExitStatus::ended);

// A character device like /dev/null (1, 3) or /dev/full (1, 7) in the scratch folder.
bool makeCharacterDevice(const std::string& path, unsigned minor) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

bool isCharacterDevice(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t temporaryFilesIn(const std::string& folder) {
    const auto names = namesIn(folder);
    return static_cast<std::size_t>(
        std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".part"); }));
}

std::string writeScratch(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

std::string manySpaces() { return std::string(kPastTitle) + std::string(200'000, ' '); }

// 1. Outputs to devices are written in place, links are followed, the link stays.
void devicesAndLinksAreWrittenThrough(const std::string& dir) {
    const auto link = dir + "/link.txt";
    fs::create_symlink("target.txt", link);
    auto run = runProgramProcess({"--headless", "--keys", kPastTitle, "--text", link}, dir);
    EXPECT_EQ(run.exitStatus, kKeysRanOut) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(lines(readFile(dir + "/target.txt")).size(), 25u);

    run = runProgramProcess({"--headless", "--keys", kPastTitle, "--text", "/dev/stdout"}, dir);
    EXPECT_EQ(run.exitStatus, kKeysRanOut) << run.err;
    EXPECT_EQ(lines(run.out).size(), 25u) << "the text went elsewhere than stdout";

    const auto null = dir + "/null";
    if (!makeCharacterDevice(null, 3)) GTEST_SKIP() << "mknod is not permitted here: the device cases are skipped";
    for (const char* option : {"--screenshot", "--text"}) {
        run = runProgramProcess({"--headless", "--keys", kPastTitle, option, null}, dir);
        EXPECT_EQ(run.exitStatus, kKeysRanOut) << option << ": " << run.err;
        EXPECT_TRUE(isCharacterDevice(null)) << option << " replaced the device";
    }
}

// 2. A link planted under a temporary name the program might choose is never followed.
void plantedTemporaryNamesAreNotFollowed(const std::string& dir) {
    const auto victim = writeScratch(dir + "/victim.txt", "untouched");
    fs::create_directory(dir + "/shots");
    for (const char* name : {"shot.png.part", ".shot.png.part", "text.txt.part", ".text.txt.part",
                             "shots/index.tsv.part", "shots/.index.tsv.part", "shots/0001.png.part"})
        fs::create_symlink(victim, dir + "/" + name);
    auto run = runProgramProcess({"--headless", "--keys", kPastTitle, "--screenshot", dir + "/shot.png", "--text",
                                  dir + "/text.txt"},
                                 dir);
    EXPECT_EQ(run.exitStatus, kKeysRanOut) << run.err;
    run = runProgramProcess({"--headless", "--keys", kPastTitle, "--shots", dir + "/shots"}, dir);
    EXPECT_EQ(run.exitStatus, kKeysRanOut) << run.err;
    EXPECT_EQ(readFile(victim), "untouched");
    EXPECT_FALSE(fs::is_symlink(dir + "/shot.png"));
    EXPECT_EQ(lines(readFile(dir + "/text.txt")).size(), 25u);
    EXPECT_EQ(lines(readFile(dir + "/shots/index.tsv")).size(), kPastTitle.size() + 1);
}

// 3. A key file without end is refused at once, naming the limit.
void endlessKeyFilesAreRefused(const std::string& dir) {
    const auto run = runProgramProcess({"--headless", "--keys-file", "/dev/zero"}, dir);
    EXPECT_EQ(run.exitStatus, kFileUnusable);
    EXPECT_NE(run.err.find("/dev/zero"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 MiB"), std::string::npos) << run.err;
}

// 4. Read errors on the key file are errors, not an empty script.
void unreadableKeyFilesAreErrors(const std::string& dir) {
    for (const std::string& path : {dir, std::string("/proc/self/mem")}) {
        const auto run = runProgramProcess({"--headless", "--keys-file", path}, dir);
        EXPECT_EQ(run.exitStatus, kFileUnusable) << path;
        EXPECT_NE(run.err.find("cannot read the key file " + path + ": "), std::string::npos) << run.err;
    }
}

// 5. Speeds whose pacing would overflow are refused; the pacer saturates whatever it is given.
void pacingCannotOverflow(const std::string& dir) {
    for (const char* speed : {"1e-308", "0.009", "100.5", "1e308", "nan", "inf"}) {
        const auto run = runProgramProcess({"--headless", "--speed", speed}, dir);
        EXPECT_EQ(run.exitStatus, kBadCommandLine) << speed;
    }
    for (const char* speed : {"0.01", "100", "max"})
        EXPECT_EQ(runProgramProcess({"--headless", "--keys", kPastTitle, "--speed", speed}, dir).exitStatus,
                  kKeysRanOut)
            << speed;
    // The slowest speeds wait longest; before, they overflowed into no wait at all.
    constexpr std::int64_t kHour = 3'600'000'000'000;
    host::RealTimePacer slowest(1e-308);
    slowest.restart(0, 0);
    EXPECT_GT(slowest.waitNs(0, 1'000'000), kHour);
    using Limits = std::numeric_limits<std::int64_t>;
    host::RealTimePacer pacer(0.01);
    pacer.restart(Limits::min(), Limits::min());
    EXPECT_EQ(pacer.waitNs(Limits::min(), Limits::max()), Limits::max());
    pacer.restart(Limits::max(), Limits::max());
    EXPECT_EQ(pacer.waitNs(Limits::max(), Limits::min()), 0);
}

// 6. A shots folder is one run's: an earlier run is refused or, with --force,
// replaced; a second program fails at once; a stop signal leaves no temporary file.
void shotsFoldersBelongToOneRun(const std::string& dir) {
    const auto shots = dir + "/shots";
    auto run = runProgramProcess({"--headless", "--keys", kPastTitle + "{Down}{Down}{Down}", "--shots", shots}, dir);
    ASSERT_EQ(run.exitStatus, kKeysRanOut) << run.err;
    run = runProgramProcess({"--headless", "--keys", kPastTitle, "--shots", shots}, dir);
    EXPECT_EQ(run.exitStatus, kBadCommandLine);
    EXPECT_NE(run.err.find(shots), std::string::npos) << run.err;
    run = runProgramProcess({"--headless", "--keys", kPastTitle, "--shots", shots, "--force"}, dir);
    EXPECT_EQ(run.exitStatus, kKeysRanOut) << run.err;
    EXPECT_EQ(namesIn(shots), (std::vector<std::string>{"0001.png", "0001.txt", "0002.png", "0002.txt", "index.tsv"}));

    // Another program holds the folder.
    const int held = ::open(shots.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    run = runProgramProcess({"--headless", "--keys", kPastTitle, "--shots", shots, "--force"}, dir);
    ::close(held);
    EXPECT_EQ(run.exitStatus, kFileUnusable);
    EXPECT_NE(run.err.find("another surface-tension"), std::string::npos) << run.err;

    const auto script = writeScratch(dir + "/many.txt", manySpaces());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const auto folder = dir + "/signal-" + std::to_string(signal);
        run = runProgramProcess({"--headless", "--keys-file", script, "--shots", folder}, dir,
                                SignalLater{signal, folder + "/index.tsv"});
        EXPECT_EQ(run.exitStatus, kEnded) << "signal " << signal << ": " << run.err;
        EXPECT_EQ(temporaryFilesIn(folder), 0u) << "signal " << signal;
        const auto index = lines(readFile(folder + "/index.tsv"));
        ASSERT_GT(index.size(), 1u) << "signal " << signal << ": no shot taken before it";
        const std::string last = index.back().substr(0, index.back().find('\t'));
        EXPECT_EQ(lines(readFile(folder + "/" + last + ".txt")).size(), 25u) << "signal " << signal;
        EXPECT_TRUE(fs::exists(folder + "/" + last + ".png")) << "signal " << signal;
    }
}

// 8. Text from the script is shown escaped and short; UTF-8 is strict.
void messagesShowScriptsEscapedAndShort(const std::string& dir) {
    auto run = runProgramProcess({"--headless", "--keys", "{\x1b[2J\x1b]0;owned\x07}"}, dir);
    EXPECT_EQ(run.exitStatus, kBadCommandLine);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "an escape reached the terminal";
    EXPECT_NE(run.err.find("\\x1b[2J"), std::string::npos) << run.err;

    const auto longName = writeScratch(dir + "/long.txt", "{" + std::string(1 << 19, 'x') + "}");
    run = runProgramProcess({"--headless", "--keys-file", longName}, dir);
    EXPECT_EQ(run.exitStatus, kBadCommandLine);
    EXPECT_NE(run.err.find(std::string(40, 'x') + "…}"), std::string::npos) << run.err.substr(0, 200);
    EXPECT_EQ(run.err.find(std::string(41, 'x')), std::string::npos) << "the name is not cut";

    for (const char* overlong : {"\xc0\xa0", "\xc1\xbd", "\xe0\x80\xa0", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        run = runProgramProcess({"--headless", "--keys", std::string("ab") + overlong}, dir);
        EXPECT_EQ(run.exitStatus, kBadCommandLine) << run.err;
        EXPECT_NE(run.err.find("not UTF-8 at byte 2"), std::string::npos) << run.err;
    }
}

// 9. Any legal name can be an output; a full disk says so.
void longNamesAndFullDisks(const std::string& dir) {
    const auto name = dir + "/" + std::string(251, 'n') + ".png";
    auto run = runProgramProcess({"--headless", "--keys", kPastTitle, "--screenshot", name, "--text",
                                  dir + "/" + std::string(255, 't')},
                                 dir);
    EXPECT_EQ(run.exitStatus, kKeysRanOut) << run.err;
    EXPECT_TRUE(fs::exists(name));

    const auto small = dir + "/small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") == 0) {
        run = runProgramProcess({"--headless", "--keys", kPastTitle + std::string(40, ' '), "--shots", small}, dir);
        const auto left = temporaryFilesIn(small);
        ::umount(small.c_str());
        EXPECT_EQ(run.exitStatus, kFileUnusable);
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
        EXPECT_EQ(left, 0u);
    }
    const auto full = dir + "/full";
    if (!makeCharacterDevice(full, 7)) GTEST_SKIP() << "mknod is not permitted here: the device cases are skipped";
    for (const char* option : {"--screenshot", "--text"}) {
        run = runProgramProcess({"--headless", "--keys", kPastTitle, option, full}, dir);
        EXPECT_EQ(run.exitStatus, kFileUnusable) << option;
        EXPECT_NE(run.err.find("cannot write " + full + ": No space left on device"), std::string::npos) << run.err;
        EXPECT_TRUE(isCharacterDevice(full));
    }
}

// 10. One file given twice is refused before anything is written.
void oneFileCannotBeTwoRoles(const std::string& dir) {
    const auto keys = writeScratch(dir + "/k.txt", kPastTitle);
    fs::create_symlink("k.txt", dir + "/alias.txt");
    const std::vector<std::vector<std::string>> calls = {
        {"--keys-file", keys, "--text", keys},
        {"--keys-file", keys, "--screenshot", dir + "/alias.txt"},
        {"--keys", kPastTitle, "--screenshot", dir + "/x", "--text", dir + "/./x"},
    };
    for (auto call : calls) {
        call.insert(call.begin(), "--headless");
        const auto run = runProgramProcess(call, dir);
        EXPECT_EQ(run.exitStatus, kBadCommandLine) << call[2] << " " << call[4];
        EXPECT_NE(run.err.find("name the same file"), std::string::npos) << run.err;
    }
    EXPECT_EQ(readFile(keys), kPastTitle);
    EXPECT_FALSE(fs::exists(dir + "/x"));
    // Nor may an output be one of the files the shots folder is written with.
    const std::vector<std::vector<std::string>> amongShots = {
        {"--shots", dir + "/shots", "--text", dir + "/shots/index.tsv"},
        {"--shots", dir + "/shots/", "--screenshot", dir + "/shots/../shots/0001.png"},
        {"--shots", dir + "/shots", "--record", dir + "/shots/0002.txt"},
    };
    for (auto call : amongShots) {
        call.insert(call.begin(), {"--headless", "--keys", kPastTitle});
        const auto run = runProgramProcess(call, dir);
        EXPECT_EQ(run.exitStatus, kBadCommandLine) << call[5];
        EXPECT_NE(run.err.find("is a file of the --shots folder"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir + "/shots"));
    // A file of another name beside the shots is an output like any other.
    EXPECT_EQ(runProgramProcess({"--headless", "--keys", kPastTitle, "--shots", dir + "/shots", "--screenshot",
                                 dir + "/shots/menu.png"},
                                dir)
                  .exitStatus,
              kKeysRanOut);
    // Streams may be shared.
    EXPECT_EQ(runProgramProcess({"--headless", "--keys", kPastTitle, "--screenshot", "/dev/null", "--text",
                                 "/dev/null"},
                                dir)
                  .exitStatus,
              kKeysRanOut);
}

struct Finding {
    const char* name;
    std::function<void(const std::string& scratch)> check;
};

void PrintTo(const Finding& finding, std::ostream* out) { *out << finding.name; }

const Finding kFindings[] = {
    {"DevicesAndLinksAreWrittenThrough", devicesAndLinksAreWrittenThrough},
    {"PlantedTemporaryNamesAreNotFollowed", plantedTemporaryNamesAreNotFollowed},
    {"EndlessKeyFilesAreRefused", endlessKeyFilesAreRefused},
    {"UnreadableKeyFilesAreErrors", unreadableKeyFilesAreErrors},
    {"PacingCannotOverflow", pacingCannotOverflow},
    {"ShotsFoldersBelongToOneRun", shotsFoldersBelongToOneRun},
    {"MessagesShowScriptsEscapedAndShort", messagesShowScriptsEscapedAndShort},
    {"LongNamesAndFullDisks", longNamesAndFullDisks},
    {"OneFileCannotBeTwoRoles", oneFileCannotBeTwoRoles},
};

class HostileFiles : public ::testing::TestWithParam<Finding> {};

TEST_P(HostileFiles, AreHarmless) { GetParam().check(testing_support::freshTempDir("scratch")); }

INSTANTIATE_TEST_SUITE_P(Findings, HostileFiles, ::testing::ValuesIn(kFindings),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
