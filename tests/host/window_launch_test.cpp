#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "host/command/window_launch.h"

namespace {

// The command finds the window program beside it in the build folder, and
// in the installation's libexec folder.
TEST(WindowLaunch, WindowProgramIsBesideTheCommandOrInLibexec) {
    using std::filesystem::path;
    EXPECT_EQ(host::windowProgramCandidates("/usr/bin/surface-tension"),
              (std::vector<path>{"/usr/bin/surface-tension-window",
                                 "/usr/libexec/surface-tension/surface-tension-window"}));
    EXPECT_EQ(host::windowProgramCandidates("/home/pupil/.local/bin/surface-tension"),
              (std::vector<path>{"/home/pupil/.local/bin/surface-tension-window",
                                 "/home/pupil/.local/libexec/surface-tension/surface-tension-window"}));
}

}  // namespace
