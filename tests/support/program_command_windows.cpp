// The program run as a user would run it (Windows): its own process, no
// standard input, its output dropped and its errors kept.
#include <windows.h>

#include "host/command/window_launch.h"
#include "host/files/utf8_path.h"
#include "host/files/windows_files.h"
#include "tests/support/headless_run.h"

namespace testing_support {

namespace {

// A file handle the child inherits: the null device, or a new file.
host::WindowsHandle inheritedFile(const std::string& path, DWORD access, DWORD disposition) {
    // The TRUE makes the handle inheritable; without it the child could not use the handle even
    // though CreateProcessW is told to pass handles on.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return host::WindowsHandle(::CreateFileW(host::pathOfUtf8(path).c_str(), access,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                             disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

CommandResult runProgramCommand(const std::vector<std::string>& arguments) {
    const std::string errFile = freshTempDir("command") + "/stderr.txt";
    // The program's own path goes first because a command line starts with argv[0].
    std::vector<std::string> all{ST_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The line is a modifiable string because CreateProcessW may write into the buffer it is
    // given.
    std::wstring line = host::pathOfUtf8(host::windowsCommandLine(all)).native();
    const auto in = inheritedFile("NUL", GENERIC_READ, OPEN_EXISTING);
    const auto out = inheritedFile("NUL", GENERIC_WRITE, OPEN_EXISTING);
    const auto err = inheritedFile(errFile, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles set below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION started{};
    CommandResult result;
    // If the process can't be started, the result keeps kDidNotExit and an empty stderrText.
    if (!::CreateProcessW(host::pathOfUtf8(ST_PROGRAM).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &started))
        return result;
    ::CloseHandle(started.hThread);
    const host::WindowsHandle process(started.hProcess);
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD status = 0;
    if (::GetExitCodeProcess(process.get(), &status)) result.exitStatus = static_cast<ExitStatus>(status);
    // Read after the wait, when the child has finished writing. The parent's `err` handle is still
    // open here, and its share flags are what let the file be opened again.
    result.stderrText = readFile(errFile);
    return result;
}

}  // namespace testing_support
