/*
 * Replaces this process with the window program. The path of the running executable gives the
 * candidates, and startWindowProgram tries them in order until execv succeeds, which does not
 * return; otherwise it reports a reason and hands back a status.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/command/window_launch.h"
#include "host/files/utf8_path.h"

namespace host {

namespace {

constexpr const char* kWindowProgram = "surface-tension-window";

}  // namespace

std::vector<std::filesystem::path> windowProgramCandidates(const std::filesystem::path& self) {
    const auto folder = self.parent_path();
    return {folder / kWindowProgram, (folder / ST_WINDOW_PROGRAM_FROM_BINDIR).lexically_normal()};
}

display::ExitStatus startWindowProgram(char** argv) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string reason = "the window program " + std::string(kWindowProgram) + " is not installed";
    if (!ec) {
        for (const auto& candidate : windowProgramCandidates(self)) {
            if (::access(candidate.c_str(), X_OK) != 0) continue;
            ::execv(candidate.c_str(), argv);
            // Reached only when execv has failed. The next candidate is still tried, and the
            // latest such reason is the one told.
            reason = "cannot start " + utf8OfPath(candidate) + " (" + std::strerror(errno) + ")";
        }
    }
    const Failure failure = cannotOpenAWindow(reason);
    tell(failure);
    return failure.status;
}

}  // namespace host
