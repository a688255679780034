// Files and inputs that could be turned against the user, one case for each
// way they once were: device and link outputs, planted temporary names, key
// files without end or unreadable, speeds that overflow the pacer, shots
// folders shared or reused or interrupted, escapes in messages, long names
// and full disks, one file given twice. (Queued fullscreen toggles need a
// window: they are in the window suite.) The device cases make their own
// nodes in a scratch folder and are skipped where mknod is not permitted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include "host/files/atomic_file.h"
#include "host/files/user_folders.h"
#include "host/pictures/screenshot_file.h"
#include "host/realtime/real_time_pacer.h"
#include "host/results/results_csv.h"
#include "host/results/results_log.h"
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
                                SignalLater{signal, folder + "/000001.png"});  // 200,002 keys: six digits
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

// Files saved at once, records on a full disk, temporaries of killed writers.

std::tm sameSecond() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 25;
    t.tm_hour = 10;
    t.tm_min = 47;
    t.tm_sec = 3;
    return t;
}

// A pipe whose ends close when it goes.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        closeReading();
        closeWriting();
    }
    void closeReading() { closeEnd(0); }
    void closeWriting() { closeEnd(1); }
    void closeEnd(int end) {
        if (ends[end] >= 0) ::close(std::exchange(ends[end], -1));
    }
    bool tell() const { return ::write(ends[1], "x", 1) == 1; }
    bool heard() const {
        char c = 0;
        return ::read(ends[0], &c, 1) == 1;
    }
    // Until every writing end is closed.
    void waitForClose() const {
        char c = 0;
        while (::read(ends[0], &c, 1) > 0) {
        }
    }
    int ends[2] = {-1, -1};
};

// Runs `body` in a child process; its exit code is 0 when `body` held.
pid_t runChild(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body() ? 0 : 1);
    return child;
}

bool childSucceeded(pid_t child) {
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> namesEndingIn(const std::string& folder, std::string_view end) {
    auto names = namesIn(folder);
    std::erase_if(names, [end](const std::string& n) { return !n.ends_with(end); });
    return names;
}

// Two programs saving in the same second keep both files: the name is
// taken when the file is written, after both have chosen theirs.
void sameSecondSavesKeepEveryFile(const std::string& dir) {
    constexpr int kShotsEach = 10;
    Pipe arrived;
    Pipe go;
    std::vector<pid_t> children;
    for (const std::string who : {"first", "second"}) {
        children.push_back(runChild([&, who] {
            arrived.closeReading();
            go.closeWriting();
            // Both are writing before either names its file.
            const auto recording = host::writeDatedFile(dir, sameSecond(), ".gif", [&](host::FileSink& sink) {
                if (!arrived.tell()) return std::optional<std::string>("no one to tell");
                go.waitForClose();
                return sink.write(who) ? std::nullopt : std::optional<std::string>(sink.failure());
            });
            bool saved = static_cast<bool>(recording);
            display::Framebuffer screen{};
            for (int shot = 0; shot < kShotsEach; ++shot)
                saved = static_cast<bool>(host::saveScreenshot(dir, sameSecond(), screen, display::kPalette)) && saved;
            return saved;
        }));
    }
    arrived.closeWriting();
    EXPECT_TRUE(arrived.heard() && arrived.heard()) << "a child ended before it wrote";
    go.closeWriting();
    for (const pid_t child : children) EXPECT_TRUE(childSucceeded(child));

    const auto recordings = namesEndingIn(dir, ".gif");
    EXPECT_EQ(recordings, (std::vector<std::string>{"surface-tension-20261225-104703-2.gif",
                                                    "surface-tension-20261225-104703.gif"}));
    std::set<std::string> writers;
    for (const auto& name : recordings) writers.insert(readFile(dir + "/" + name));
    EXPECT_EQ(writers, (std::set<std::string>{"first", "second"}));
    EXPECT_EQ(namesEndingIn(dir, ".png").size(), 2u * kShotsEach);
    EXPECT_EQ(temporaryFilesIn(dir), 0u);
}

// The number of fields of each record of a CSV text (RFC 4180: a quoted
// field may hold commas, quotes doubled and line ends).
std::vector<std::size_t> fieldsOfRecords(std::string_view csv) {
    std::vector<std::size_t> counts;
    std::size_t fields = 1;
    bool quoted = false;
    bool empty = true;
    for (const char c : csv) {
        if (c == '"') quoted = !quoted;
        if (quoted || (c != ',' && c != '\n')) {
            empty = empty && c == '\r';
            continue;
        }
        if (c == ',') {
            ++fields;
            empty = false;
            continue;
        }
        counts.push_back(fields);
        fields = 1;
        empty = true;
    }
    if (!empty) counts.push_back(fields);
    return counts;
}

TEST(CsvFieldCounter, CountsFieldsOfRecordsAsRfc4180) {
    EXPECT_EQ(fieldsOfRecords("a,b\r\n\"c,\"\"d\r\ne\",f,g\r\nh"), (std::vector<std::size_t>{2, 3, 1}));
    EXPECT_EQ(fieldsOfRecords(""), (std::vector<std::size_t>{}));
}

// A record of the log's shape, `header`'s number of fields, one of them quoted with a comma.
std::string recordFor(std::string_view header) {
    const auto fields = fieldsOfRecords(header).at(0);
    std::string record = "2026-12-25 10:47:03,\"1,5\"";
    for (std::size_t field = 2; field < fields; ++field) record += ",0.125";
    return record + "\r\n";
}

void expectWholeRecords(const std::string& path, std::size_t records) {
    const auto counts = fieldsOfRecords(readFile(path));
    EXPECT_EQ(counts.size(), records) << readFile(path);
    const auto fields = fieldsOfRecords(host::resultsHeader()).at(0);
    for (std::size_t row = 0; row < counts.size(); ++row)
        EXPECT_EQ(counts[row], fields) << "record " << row + 1 << " of " << path;
}

// A tmpfs of `size` at `folder`, unmounted when it goes.
struct SmallDisk {
    SmallDisk(std::string at, const char* size) : folder(std::move(at)) {
        fs::create_directory(folder);
        mounted = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount(folder.c_str());
    }
    std::string folder;
    bool mounted = false;
};

// A record goes into the results log whole or not at all, and never
// onto the end of a line without its line end.
void resultsRecordsStayWhole(const std::string& dir) {
    const auto header = host::resultsHeader();
    const auto record = recordFor(header);
    bool headerDue = true;
    const auto unended = writeScratch(dir + "/unended.csv", std::string(header) + record.substr(0, record.size() - 2));
    EXPECT_FALSE(host::appendRecord(unended, header, record, false, headerDue));
    expectWholeRecords(unended, 3);
    const auto halfEnded = writeScratch(dir + "/half.csv", std::string(header) + record.substr(0, record.size() - 1));
    EXPECT_FALSE(host::appendRecord(halfEnded, header, record, false, headerDue));
    expectWholeRecords(halfEnded, 3);
    EXPECT_EQ(readFile(halfEnded), std::string(header) + record + record);

    const SmallDisk disk(dir + "/small", "size=16k");
    if (!disk.mounted) GTEST_SKIP() << "mounting a tmpfs is not permitted here: the full disk case is skipped";
    const auto filler = writeScratch(disk.folder + "/filler", std::string(4096, 'f'));
    const auto log = disk.folder + "/results.csv";
    std::size_t records = 1;  // the header
    host::Failed full;
    constexpr int kMostRecords = 1000;
    for (int tries = 0; tries < kMostRecords && !full; ++tries) {
        full = host::appendRecord(log, header, record, false, headerDue);
        if (!full) ++records;
    }
    ASSERT_TRUE(full) << "the disk never filled";
    EXPECT_NE(full->message.find("cannot add the result to " + log + ": "), std::string::npos) << full->message;
    expectWholeRecords(log, records);
    fs::remove(filler);
    EXPECT_FALSE(host::appendRecord(log, header, record, false, headerDue)) << "room was made";
    expectWholeRecords(log, records + 1);
}

// Sets the times of `path` (not of a link's target) two minutes back.
void makeOld(const std::string& path) {
    timespec times[2];
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &times[0]), 0);
    times[0].tv_sec -= 120;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A temporary of the writer that is writing into `dir`, found while it writes.
std::string temporaryBeingWritten(const std::string& dir, std::string_view prefix) {
    for (const auto& name : namesIn(dir))
        if (name.starts_with(prefix) && name.ends_with(".part")) return dir + "/" + name;
    return {};
}

// A temporary left by a writer that was killed is removed by the next write
// into its folder, once a minute old; nothing else is, not a temporary whose
// writer still writes.
void staleTemporariesAreRemoved(const std::string& dir) {
    // A writer killed while it writes.
    Pipe writing;
    const pid_t writer = runChild([&] {
        writing.closeReading();
        return !host::writeFile(dir + "/killed.txt", [&](host::FileSink&) {
            writing.tell();
            for (;;) ::pause();
            return std::optional<std::string>();
        });
    });
    writing.closeWriting();
    ASSERT_TRUE(writing.heard()) << "the writer ended before it wrote";
    const auto killed = temporaryBeingWritten(dir, ".killed.txt.");
    ASSERT_FALSE(killed.empty());
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    makeOld(killed);

    const std::vector<std::string> stale = {fs::path(killed).filename(), ".a.png.abcd1234.part",
                                            ".b c.gif.0z9y8x7w.part"};
    const std::vector<std::string> kept = {
        "a.png.abcd1234.part",      ".a.png.ABCD1234.part", ".a.png.abc1234.part",   ".abcd1234.part",
        ".a.png.abcd1234.part.bak", ".a.png-abcd1234.part", ".a.png.abcd12345.part", "victim",
    };
    for (const auto& name : stale) writeScratch(dir + "/" + name, "stale");
    for (const auto& name : kept) writeScratch(dir + "/" + name, "kept");
    const auto folder = dir + "/.d.png.abcd1234.part";
    fs::create_directory(folder);
    const auto link = dir + "/.l.png.abcd1234.part";
    fs::create_symlink("victim", link);
    const auto locked = writeScratch(dir + "/.h.png.abcd1234.part", "held");
    const int holder = ::open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    for (const auto& name : namesIn(dir)) makeOld(dir + "/" + name);
    const auto young = writeScratch(dir + "/.y.png.abcd1234.part", "young");

    // While it writes, a writer's own temporary is locked, and old or not a
    // write beside it leaves it be.
    ASSERT_FALSE(host::writeFile(dir + "/out.txt", [&](host::FileSink& sink) -> std::optional<std::string> {
        const auto own = temporaryBeingWritten(dir, ".out.txt.");
        EXPECT_FALSE(own.empty());
        const int other = ::open(own.c_str(), O_RDONLY);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "a temporary being written is not locked";
        ::close(other);
        makeOld(own);
        EXPECT_FALSE(host::writeFile(dir + "/beside.txt", "beside"));
        EXPECT_TRUE(fs::exists(own)) << "a write beside took the temporary of a writer still writing";
        if (!sink.write("out")) return sink.failure();
        return std::nullopt;
    }));
    ::close(holder);

    std::vector<std::string> left = kept;
    for (const auto& path : {folder, link, locked, young, dir + "/out.txt", dir + "/beside.txt"})
        left.push_back(fs::path(path).filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(namesIn(dir), left);
    EXPECT_EQ(readFile(dir + "/out.txt"), "out");
    EXPECT_EQ(readFile(dir + "/victim"), "kept");
}

// Inputs that hang, escape to the terminal or mislead.

// The pictures folder as a child process finds it with HOME and
// XDG_CONFIG_HOME set so (the test's own environment stays as it is), or
// "(no answer)" when the child has not answered within a cap only a hang
// reaches: it is then killed.
std::string picturesFolderInChild(const std::string& home, const std::string& configHome) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "(no pipe)";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ::unsetenv("XDG_PICTURES_DIR");
        const std::string found = host::picturesFolder("").string();
        [[maybe_unused]] const auto written = ::write(pipeFds[1], found.data(), found.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    constexpr int kCapMs = 60'000;
    pollfd ready{pipeFds[0], POLLIN, 0};
    std::string answer = "(no answer)";
    if (pid > 0 && ::poll(&ready, 1, kCapMs) == 1) {
        answer.clear();
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return answer;
}

// 11. user-dirs.dirs is read only as a small regular file: a FIFO, a device
// or an endless file in its place cannot hold the window, and a relative HOME
// is not the current folder.
void userDirsCannotHoldTheWindow(const std::string& dir) {
    const std::string config = dir + "/config", userDirs = config + "/user-dirs.dirs";
    fs::create_directory(config);
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
    ASSERT_EQ(::mkfifo(userDirs.c_str(), 0600), 0);
    EXPECT_EQ(picturesFolderInChild(dir, config), dir) << "a FIFO";
    fs::remove(userDirs);
    fs::create_symlink("/dev/zero", userDirs);
    EXPECT_EQ(picturesFolderInChild(dir, config), dir) << "a link to /dev/zero";
    fs::remove(userDirs);
    constexpr std::size_t kLimit = 64 * 1024;
    writeScratch(userDirs, line + std::string(kLimit - line.size(), '#'));
    EXPECT_EQ(picturesFolderInChild(dir, config), dir + "/Pictures") << "64 KiB is read";
    writeScratch(userDirs, line + std::string(kLimit + 1 - line.size(), '#'));
    EXPECT_EQ(picturesFolderInChild(dir, config), dir) << "a longer file is not used";

    const passwd* account = ::getpwuid(::getuid());
    if (!account || !account->pw_dir || account->pw_dir[0] != '/') GTEST_SKIP() << "this account has no home folder";
    writeScratch(userDirs, line);
    const std::string accountHome = account->pw_dir;
    for (const char* relative : {"home", "./home", "~"})
        EXPECT_EQ(picturesFolderInChild(relative, config), accountHome + "/Pictures") << "HOME=" << relative;
}

// Restores the environment variables it changed when it goes.
class EnvironmentChange {
public:
    void set(const char* name, const char* value) {
        const char* was = std::getenv(name);
        saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvironmentChange() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// 12. Whatever a message quotes (an option, a path, a variable) reaches the
// terminal escaped, and what is escaped already is not escaped again.
void messagesEscapeControlCharacters(const std::string& dir) {
    struct Call {
        std::vector<std::string> arguments;
        const char* display;  // the DISPLAY the window is to open on; nullptr: headless
        int exitStatus;
        std::string shown;
    };
    const std::vector<Call> calls = {
        {{"--headless", "--bogus\x1b[2J"}, nullptr, kBadCommandLine, "--bogus\\x1b[2J"},
        {{"--headless", "--keys", kPastTitle, "--screenshot", "/no/\x1b]0;T\x07.png"},
         nullptr,
         kFileUnusable,
         "cannot write /no/\\x1b]0;T\\x07.png"},
        {{"--keys", kPastTitle}, ":9\x1b[2J", kFileUnusable, "DISPLAY=:9\\x1b[2J"},
        {{"--headless", "--keys", "{\x1b[2J}"}, nullptr, kBadCommandLine, "{\\x1b[2J}"},
    };
    for (const auto& call : calls) {
        EnvironmentChange environment;
        if (call.display) {
            environment.set("DISPLAY", call.display);
            environment.set("WAYLAND_DISPLAY", nullptr);
            environment.set("SDL_VIDEODRIVER", nullptr);
        }
        const auto run = runProgramProcess(call.arguments, dir);
        EXPECT_EQ(run.exitStatus, call.exitStatus) << run.err;
        EXPECT_NE(run.err.find(call.shown), std::string::npos) << run.err;
        for (const char control : {'\x1b', '\x07'}) EXPECT_EQ(run.err.find(control), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("\\x5c"), std::string::npos) << "escaped twice: " << run.err;
    }
}

// 13. A refused value is told in words: what was given and what would do.
void messagesSayWhatWasWrong(const std::string& dir) {
    const std::string twoKeys = "ab", gif = dir + "/r.gif";
    const std::vector<std::pair<std::vector<std::string>, std::string>> calls = {
        {{"--record", gif, "--keys", twoKeys, "--record-from", "0"},
         "surface-tension: --record-from: 0 is not a key of the script: give a number from 1 to 2\n"},
        {{"--record", gif, "--keys", twoKeys, "--record-from", "99999999999999999999"},
         "surface-tension: --record-from: 99999999999999999999 is too large: the script has 2 keys\n"},
        {{"--record", gif, "--keys", twoKeys, "--record-from", "1.5"},
         "surface-tension: --record-from: 1.5 is not a whole number: give a number from 1 to 2\n"},
        {{"--record", gif, "--keys", twoKeys, "--record-scale", "2.5"},
         "surface-tension: --record-scale: 2.5 is not a whole number from 1 to 4\n"},
        {{"--record", gif, "--keys", twoKeys, "--record-scale", "0"},
         "surface-tension: --record-scale: 0 is not a whole number from 1 to 4\n"},
    };
    for (auto [arguments, message] : calls) {
        arguments.insert(arguments.begin(), "--headless");
        const auto run = runProgramProcess(arguments, dir);
        EXPECT_EQ(run.exitStatus, kBadCommandLine) << run.err;
        EXPECT_TRUE(run.err.starts_with(message)) << run.err;
    }
    EXPECT_FALSE(fs::exists(gif));

    // A file in /proc cannot be replaced: the temporary beside it cannot be made there.
    if (fs::is_regular_file("/proc/version")) {
        const auto run = runProgramProcess({"--headless", "--keys", kPastTitle, "--text", "/proc/version"}, dir);
        EXPECT_EQ(run.exitStatus, kFileUnusable);
        EXPECT_NE(run.err.find("cannot write /proc/version: cannot create a temporary file in /proc beside it"),
                  std::string::npos)
            << run.err;
    }

    // A pictures folder whose name holds a NUL: the system would read it only up to the NUL.
    const std::tm when{};
    const auto path = host::freeDatedPath(fs::path(dir + std::string("/a\0b", 4)), when, ".png");
    ASSERT_FALSE(path);
    EXPECT_EQ(path.failure().reason, "the folder's name holds a NUL byte");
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
    {"SameSecondSavesKeepEveryFile", sameSecondSavesKeepEveryFile},
    {"ResultsRecordsStayWhole", resultsRecordsStayWhole},
    {"StaleTemporariesAreRemoved", staleTemporariesAreRemoved},
    // Inputs that hang, escape to the terminal or mislead.
    {"UserDirsCannotHoldTheWindow", userDirsCannotHoldTheWindow},
    {"MessagesEscapeControlCharacters", messagesEscapeControlCharacters},
    {"MessagesSayWhatWasWrong", messagesSayWhatWasWrong},
};

class HostileFiles : public ::testing::TestWithParam<Finding> {};

TEST_P(HostileFiles, AreHarmless) { GetParam().check(testing_support::freshTempDir("scratch")); }

INSTANTIATE_TEST_SUITE_P(Findings, HostileFiles, ::testing::ValuesIn(kFindings),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
