// The program's executable run as a child, its stdout and stderr kept, and
// optionally a signal sent to it while it runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host_testing {

// The signal is sent once `whenExists` exists (the run is under way).
struct SignalLater {
    int signal = 0;
    std::string whenExists;
};

struct ProcessResult {
    int exitStatus = -1;  // -1: a signal ended it
    std::string out;
    std::string err;
};

ProcessResult runProgramProcess(const std::vector<std::string>& arguments, const std::string& folder,
                                std::optional<SignalLater> signal = std::nullopt);

}  // namespace host_testing
