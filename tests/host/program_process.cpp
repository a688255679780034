/*
 * Forks a child that runs the program with its output sent to two files, waits for it and returns
 * its exit status with the contents of both files. When a signal is asked for, the parent first
 * polls until the given file appears, the child ends or a time limit passes. The child is reaped
 * once, either in that loop or in the final wait.
 */
#include "tests/host/program_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "tests/support/headless_run.h"

namespace host_testing {

namespace {

// Runs in the child and never returns to the test's code: either the program replaces it or it
// leaves with 127, the shell's usual status for a command that could not be run.
[[noreturn]] void execProgram(const std::vector<std::string>& arguments, const std::string& out,
                              const std::string& err) {
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int inFd = ::open("/dev/null", O_RDONLY);
    if (outFd < 0 || errFd < 0 || inFd < 0) ::_exit(127);
    ::dup2(inFd, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    std::vector<char*> argv;
    std::string program = ST_PROGRAM;
    argv.push_back(program.data());
    // execv wants pointers to writable characters, so argv points into these copies, which must
    // not change after that.
    std::vector<std::string> copies = arguments;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

ProcessResult runProgramProcess(const std::vector<std::string>& arguments, const std::string& folder,
                                std::optional<SignalLater> signal) {
    const std::string out = folder + "/stdout.txt", err = folder + "/stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) execProgram(arguments, out, err);
    ProcessResult result;
    if (pid < 0) return result;
    int status = 0;
    bool ended = false;
    if (signal) {
        // Waits for the file, with a cap only a fault reaches (a sanitizer
        // build on two busy cores is slow), or for the program's own end.
        using namespace std::chrono_literals;
        const auto cap = std::chrono::steady_clock::now() + 60s;
        // A child found ended here is already reaped, so its pid must be neither signalled nor
        // waited for again; ended guards both.
        while (!std::filesystem::exists(signal->whenExists) && std::chrono::steady_clock::now() < cap &&
               !(ended = ::waitpid(pid, &status, WNOHANG) == pid))
            std::this_thread::sleep_for(10ms);
        if (!ended) ::kill(pid, signal->signal);
    }
    if (!ended) ::waitpid(pid, &status, 0);
    // After death by a signal the status keeps its initial -1.
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    result.out = testing_support::readFile(out);
    result.err = testing_support::readFile(err);
    return result;
}

}  // namespace host_testing
