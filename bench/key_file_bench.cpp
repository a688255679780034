// The largest key file the program takes, 1 MiB of spaces, typed headless:
// its time and its peak memory against the 64 MB it must stay under.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/keys/key_file.h"

namespace {

// In kilobytes, the unit in which Linux reports ru_maxrss.
constexpr double kMemoryLimitKb = 64.0 * 1024;

void BM_KeyFileOfAMebibyteOfSpaces(benchmark::State& state) {
    // The process number in the name keeps simultaneous runs from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("st-bench-spaces-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << std::string(host::kKeyFileLimit, ' ');
    long peakKb = 0;
    for (auto _ : state) {
        // Each pass runs the program in a new process, so wait4 reports the peak memory of that
        // run alone.
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stderr);
            ::execl(ST_PROGRAM, ST_PROGRAM, "--headless", "--keys-file", path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        // Only exit status 3 counts as a good run; a failed exec gives 127 and is reported here
        // too.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) state.SkipWithError("the run did not end with the keys");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    std::filesystem::remove(path);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
    // A fraction of the limit: a peak of 32768 KB gives 32 for peak_MB and 0.5 here.
    state.counters["of_64MB"] = static_cast<double>(peakKb) / kMemoryLimitKb;
}
// Real time, because the work is done in the child and this process's own CPU time would miss it.
BENCHMARK(BM_KeyFileOfAMebibyteOfSpaces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
