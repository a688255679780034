// Names an output may be given, on Linux and on Windows alike: the names
// Windows keeps for its devices, and a read-only file, which is replaced and
// stays read-only. (A path longer than Windows' 260 characters is checked by
// the Windows step under Wine, with folders made from the Linux side.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/files/device_names.h"
#include "host/files/utf8_path.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::freshTempDir;
using testing_support::readFile;

TEST(WindowsDeviceNames, AreFoundInAnyCaseWithAnyExtensionInAnyFolder) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"aux.png", "AUX"},      {"COM1.txt", "COM1"},    {"c:\\shots\\Lpt9.tar.gz", "LPT9"},
        {"out/con", "CON"},      {"prn /x.txt", "PRN"},   {"nul", "NUL"},
        {"com1:stream", "COM1"}, {"con/../x.txt", "CON"}, {"./auxiliary.png", ""},
        {"com10.txt", ""},       {"com0.txt", ""},        {"lpt.txt", ""},
        {"x.aux", ""},           {"снимок.png", ""},      {"", ""},
    };
    for (const auto& [path, device] : cases) EXPECT_EQ(host::windowsDeviceName(path), device) << path;
}

// As on Linux, where the folder decides whether a file may be replaced and
// the new file takes the old one's permissions.
TEST(ReadOnlyOutputs, AreReplacedAndStayReadOnly) {
    const std::string path = freshTempDir("read-only") + "/report.html";
    ASSERT_FALSE(host::writeDocument(path, "old"));
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(host::pathOfUtf8(path), readOnly);
    const auto failure = host::writeDocument(path, "new");
    EXPECT_FALSE(failure) << failure->message;
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(fs::status(host::pathOfUtf8(path)).permissions() & fs::perms::owner_write, fs::perms::none)
        << "the file lost its read-only mark";
    fs::permissions(host::pathOfUtf8(path), fs::perms::owner_write, fs::perm_options::add);
}

#ifdef _WIN32
// A device's name where a file is meant is refused, saying so; NUL is the
// null device, written in place as before.
TEST(WindowsDeviceNames, AreRefusedWhereAFileIsMeantButNul) {
    const std::string dir = freshTempDir("device-names");
    const std::string keys = testing_support::kPastTitle;
    struct Call {
        const char* option;
        std::string path;
        std::string device;
    };
    const std::vector<Call> calls = {
        {"--screenshot", dir + "/aux.png", "AUX"},
        {"--text", dir + "/COM1.txt", "COM1"},
        {"--record", dir + "/Lpt2.gif", "LPT2"},
        {"--report", dir + "/con.html", "CON"},
    };
    for (const auto& call : calls) {
        const auto run = testing_support::runProgramCommand({"--headless", "--keys", keys, call.option, call.path});
        EXPECT_EQ(run.exitStatus, display::ExitStatus::fileUnusable) << call.option << " " << run.stderrText;
        EXPECT_NE(run.stderrText.find("cannot write " + call.path + ": " + host::deviceNameReason(call.device)),
                  std::string::npos)
            << run.stderrText;
    }
    const auto log = testing_support::runProgramCommand(
        {"--headless", "--keys",
         keys + "{Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}",
         "--results", dir + "/prn.csv"});
    EXPECT_NE(log.stderrText.find("cannot add the result to " + dir + "/prn.csv: " + host::deviceNameReason("PRN")),
              std::string::npos)
        << log.stderrText;
    for (const char* option : {"--text", "--screenshot"}) {
        const auto run = testing_support::runProgramCommand({"--headless", "--keys", keys, option, "NUL"});
        EXPECT_EQ(run.exitStatus, display::ExitStatus::keysRanOut) << option << " NUL: " << run.stderrText;
    }
    EXPECT_TRUE(fs::is_empty(host::pathOfUtf8(dir)));
}
#endif

}  // namespace
