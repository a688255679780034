// Outputs that could be turned against the user, one case for each way they
// once were: a FIFO or another non-file where the results log or the report
// is meant, and a stop that comes while a write is blocked on a pipe nobody
// reads. (A results log torn inside a quoted field is in torn_records_test.cpp,
// which Windows runs as well.)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/results/results_csv.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;

using display::ExitStatus;
constexpr int kFileUnusable = display::exitCode(ExitStatus::fileUnusable);
constexpr int kEnded = display::exitCode(ExitStatus::ended);

// A result of the table, for the results log and the report.
const std::string kWaterResult = testing_support::kPastTitle +
                                 "{Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}."
                                 "1{Down}{Enter}";

// A cap only a fault reaches (a sanitizer build on two busy cores is slow).
constexpr auto kCap = std::chrono::seconds(60);

// Waits until `ready` holds, looking every 10 ms, at most kCap; whether it held.
bool waitFor(const std::function<bool()>& ready) {
    const auto cap = std::chrono::steady_clock::now() + kCap;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > cap) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The program run as a child with its stdout on `out` (a pipe's end, or -1
// for a file in `dir`), its stderr kept; ended with SIGKILL when it has not
// ended within the cap, which only a hang reaches.
class ProgramChild {
public:
    ProgramChild(std::vector<std::string> arguments, const std::string& dir, int out = -1)
        : errPath_(dir + "/stderr.txt") {
        const std::string outPath = dir + "/stdout.txt";
        pid_ = ::fork();
        if (pid_ != 0) return;
        const int outFd = out >= 0 ? out : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int inFd = ::open("/dev/null", O_RDONLY);
        if (outFd < 0 || errFd < 0 || inFd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
        ::dup2(inFd, 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        std::string program = ST_PROGRAM;
        std::vector<char*> argv = {program.data()};
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ~ProgramChild() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ProgramChild(const ProgramChild&) = delete;
    ProgramChild& operator=(const ProgramChild&) = delete;

    bool running() {
        if (pid_ <= 0 || ended_) return false;
        ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
        return !ended_;
    }
    void signal(int number) const { ::kill(pid_, number); }
    // Where in the kernel it waits ("fifo_open"); empty where the kernel does not say.
    std::string waitingIn() const {
        const std::string at = readFile("/proc/" + std::to_string(pid_) + "/wchan");
        return at == "0" ? std::string() : at;
    }
    // Its exit status once it has ended; -1 when it hung (it is then killed)
    // or a signal ended it.
    int exitStatus() {
        if (!waitFor([this] { return !running(); })) return -1;
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    std::string err() const { return readFile(errPath_); }

private:
    std::string errPath_;
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

// A pipe whose ends close when it goes.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        for (const int end : ends)
            if (end >= 0) ::close(end);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int reading() const { return ends[0]; }
    int writing() const { return ends[1]; }
    void closeWriting() { ::close(std::exchange(ends[1], -1)); }
    std::size_t held() const {
        int bytes = 0;
        return ::ioctl(ends[0], FIONREAD, &bytes) == 0 ? static_cast<std::size_t>(bytes) : 0;
    }
    // Everything written to it until every writing end is closed.
    std::string readAll() const {
        std::string text;
        char part[4096];
        ssize_t got = 0;
        while ((got = ::read(ends[0], part, sizeof part)) > 0) text.append(part, static_cast<std::size_t>(got));
        return text;
    }
    int ends[2] = {-1, -1};
};

// A listening UNIX socket at `path`, closed when it goes.
struct SocketFile {
    explicit SocketFile(const std::string& path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        made = fd >= 0 && path.size() < sizeof address.sun_path;
        if (made) std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        made = made && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~SocketFile() {
        if (fd >= 0) ::close(fd);
    }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    int fd;
    bool made = false;
};

// The results log and the report, where a file is meant: a FIFO (with a
// reader or none, by its name or a link's), or a socket, is refused at once
// with the reason, and stays what it was; the run does not wait for it.
TEST(HostileOutputs, NoFifoOrSocketWhereAFileIsMeant) {
    const auto dir = testing_support::freshTempDir("fifo-outputs");
    // A socket's name is short: it is made in a folder of its own under /tmp.
    std::string socketFolder = "/tmp/st-socket-XXXXXX";
    ASSERT_NE(::mkdtemp(socketFolder.data()), nullptr);
    const std::string fifo = dir + "/wf", linked = dir + "/link.csv", socket = socketFolder + "/s";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("wf", linked);
    const SocketFile listening(socket);
    ASSERT_TRUE(listening.made);
    struct Refused {
        const char* option;
        std::string path;
        std::string kind;
        bool readerWaits;  // a reader holds the FIFO open
    };
    const std::vector<Refused> cases = {
        {"--results", fifo, "a FIFO", false},     {"--report", fifo, "a FIFO", false},
        {"--results", fifo, "a FIFO", true},      {"--report", fifo, "a FIFO", true},
        {"--results", linked, "a FIFO", false},   {"--report", linked, "a FIFO", false},
        {"--results", socket, "a socket", false}, {"--report", socket, "a socket", false},
    };
    for (const auto& refused : cases) {
        const std::string row = std::string(refused.option) + " " + refused.path + (refused.readerWaits ? " read" : "");
        const int reader = refused.readerWaits ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        ProgramChild run({"--headless", "--keys", kWaterResult, refused.option, refused.path}, dir);
        const int status = run.exitStatus();
        const std::string said =
            std::string(refused.option) == "--report" ? "cannot write " : "cannot add the result to ";
        EXPECT_NE(run.err().find(said + refused.path + ": it is " + refused.kind + ", not a regular file"),
                  std::string::npos)
            << row << ": " << run.err();
        EXPECT_NE(status, -1) << row << ": the run waited for the FIFO";
        if (std::string(refused.option) == "--report") {
            EXPECT_EQ(status, kFileUnusable) << row;
        }
        if (reader >= 0) {
            char any = 0;
            EXPECT_EQ(::read(reader, &any, 1), 0) << row << ": something was written to the FIFO";
            ::close(reader);
        }
        struct stat left {};
        EXPECT_EQ(::lstat(refused.path.c_str(), &left), 0);
        EXPECT_TRUE(S_ISFIFO(left.st_mode) || S_ISSOCK(left.st_mode) || S_ISLNK(left.st_mode)) << row;
    }
    fs::remove_all(socketFolder);
}

// Where a stream is meant it stays one: a character device, and stdout by
// its name, a pipe or a file, take the results log and the report in place.
TEST(HostileOutputs, DevicesAndStdoutStillTakeTheLogAndTheReport) {
    const auto dir = testing_support::freshTempDir("stream-outputs");
    for (const char* option : {"--results", "--report"}) {
        ProgramChild toNull({"--headless", "--keys", kWaterResult, option, "/dev/null"}, dir);
        EXPECT_EQ(toNull.exitStatus(), display::exitCode(ExitStatus::keysRanOut)) << option << toNull.err();
        EXPECT_EQ(toNull.err(), "") << option;

        Pipe out;
        ProgramChild toPipe({"--headless", "--keys", kWaterResult, option, "/dev/stdout"}, dir, out.writing());
        out.closeWriting();
        const std::string written = out.readAll();
        EXPECT_EQ(toPipe.exitStatus(), display::exitCode(ExitStatus::keysRanOut)) << option << toPipe.err();
        const std::string expected = std::string(option) == "--results" ? host::resultsHeader() : "<!doctype html>";
        EXPECT_TRUE(written.starts_with(expected)) << option << ": " << written.substr(0, 200);

        ProgramChild toFile({"--headless", "--keys", kWaterResult, option, "/dev/stdout"}, dir);
        EXPECT_EQ(toFile.exitStatus(), display::exitCode(ExitStatus::keysRanOut)) << option << toFile.err();
        EXPECT_TRUE(readFile(dir + "/stdout.txt").starts_with(expected)) << option;
    }
}

// A stop while a write waits for room in a pipe nobody reads ends the run
// (the write gives up and says the output is incomplete; status as for a
// stop). The pipe has room for one page of the output: the rest waits.
TEST(HostileOutputs, AStopEndsAWriteBlockedOnAFullPipe) {
    const auto dir = testing_support::freshTempDir("blocked-writes");
    constexpr int kCapacity = 65'536;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    struct Blocked {
        const char* option;
        std::string keys;
        int signal;
    };
    const std::vector<Blocked> cases = {
        {"--record", testing_support::kPastTitle + "{Down}{Enter}", SIGTERM},
        {"--report", kWaterResult, SIGINT},
        {"--record", testing_support::kPastTitle, SIGHUP},
    };
    for (const auto& blocked : cases) {
        const std::string row = std::string(blocked.option) + ", signal " + std::to_string(blocked.signal);
        Pipe out;
        ASSERT_EQ(::fcntl(out.writing(), F_SETPIPE_SZ, kCapacity), kCapacity);
        const std::string filler(kCapacity - page, 'x');
        ASSERT_EQ(::write(out.writing(), filler.data(), filler.size()), static_cast<ssize_t>(filler.size()));
        ProgramChild run({"--headless", "--keys", blocked.keys, blocked.option, "/dev/stdout"}, dir, out.writing());
        // The output fills the pipe, and the rest of it waits.
        ASSERT_TRUE(waitFor([&] { return out.held() == kCapacity || !run.running(); })) << row;
        ASSERT_TRUE(run.running()) << row << ": it ended before it filled the pipe: " << run.err();
        run.signal(blocked.signal);
        EXPECT_EQ(run.exitStatus(), kEnded) << row << ": the run stayed in its write";
        EXPECT_NE(run.err().find("cannot write /dev/stdout: the program was stopped before it was all written"),
                  std::string::npos)
            << row << ": " << run.err();
    }
}

// A stop while the open of a FIFO waits for a reader ends the run too: the
// stop signals must not restart what they interrupt.
TEST(HostileOutputs, AStopEndsAnOpenWaitingForAFifosReader) {
    const auto dir = testing_support::freshTempDir("fifo-open");
    const std::string fifo = dir + "/text.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ProgramChild run({"--headless", "--keys", testing_support::kPastTitle, "--text", fifo}, dir);
    // The kernel names the wait after the function it is in, by its version one of these.
    const auto inTheOpen = [](const std::string& at) { return at == "fifo_open" || at == "wait_for_partner"; };
    std::string waiting;
    const bool seen = waitFor([&] { return inTheOpen(waiting = run.waitingIn()) || !run.running(); });
    if (!seen && waiting.empty()) GTEST_SKIP() << "this kernel does not show where a process waits";
    ASSERT_TRUE(seen) << "it waits in " << waiting;
    ASSERT_TRUE(run.running()) << "it ended before it opened the FIFO: " << run.err();
    run.signal(SIGTERM);
    EXPECT_EQ(run.exitStatus(), kEnded) << "the run stayed in the open";
    EXPECT_NE(run.err().find("cannot write " + fifo + ": the program was stopped before it was all written"),
              std::string::npos)
        << run.err();
}

}  // namespace
