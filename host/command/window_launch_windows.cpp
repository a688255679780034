#include <windows.h>

#include <atomic>

#include "host/command/window_launch.h"
#include "host/files/utf8_path.h"
#include "host/files/windows_files.h"
#include "host/headless/stop_signals.h"

namespace host {

namespace {

constexpr const wchar_t* kWindowProgram = L"surface-tension-window.exe";

// This program's own file.
std::filesystem::path ownProgram() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (got == 0) return {};
        if (got < name.size()) {
            name.resize(got);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

// The window program's process, for the console's handler, which reaches no object.
std::atomic<unsigned long> windowProcess{0};

// The console's events go to the window program as well, which ends as it
// chooses; they are passed on to it besides, for a console that reaches
// this program alone (Wine's SIGINT). This one waits for it to end, and for
// the events that end a process once their handler returns, ends with it.
BOOL WINAPI waitForTheWindow(DWORD event) {
    requestStopOf(windowProcess);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) ::Sleep(INFINITE);
    return TRUE;
}

// Started by a double-click, the command has a console of its own, which
// only the window program's messages would ever show: it goes, so that no
// empty console stands beside the window (and closing it ends nothing). A
// console shared with cmd or PowerShell stays.
void leaveAConsoleOfOurOwn() {
    DWORD processes[2];
    if (::GetConsoleProcessList(processes, 2) == 1) ::FreeConsole();
}

// The window program is a Windows program, which gets no standard handles
// unless given: this program's, so that its messages reach the console, file
// or pipe this program writes to.
void passStandardHandles(STARTUPINFOW& startup) {
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    startup.dwFlags |= STARTF_USESTDHANDLES;
}

// Runs the program with the command line; its exit status, or the reason it could not start.
Result<DWORD> runAndWait(const std::filesystem::path& program, const std::string& commandLine) {
    std::wstring line = pathOfUtf8(commandLine).native();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    leaveAConsoleOfOurOwn();
    passStandardHandles(startup);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &started))
        return failureOf(windowsReason(::GetLastError()));
    ::CloseHandle(started.hThread);
    const WindowsHandle process(started.hProcess);
    windowProcess = started.dwProcessId;
    ::SetConsoleCtrlHandler(waitForTheWindow, TRUE);
    ::WaitForSingleObject(process.get(), INFINITE);
    ::SetConsoleCtrlHandler(waitForTheWindow, FALSE);
    DWORD status = 0;
    if (!::GetExitCodeProcess(process.get(), &status)) return failureOf(windowsReason(::GetLastError()));
    return status;
}

}  // namespace

std::vector<std::filesystem::path> windowProgramCandidates(const std::filesystem::path& self) {
    return {self.parent_path() / kWindowProgram};
}

display::ExitStatus startWindowProgram(char** argv) {
    std::string reason = "the window program " + utf8OfPath(kWindowProgram) + " is not installed";
    for (const auto& candidate : windowProgramCandidates(ownProgram())) {
        const DWORD attributes = ::GetFileAttributesW(candidate.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        std::vector<std::string> arguments{utf8OfPath(candidate)};
        for (char** argument = argv + 1; *argument; ++argument) arguments.emplace_back(*argument);
        const auto status = runAndWait(candidate, windowsCommandLine(arguments));
        if (status) return static_cast<display::ExitStatus>(*status);
        reason = "cannot start " + utf8OfPath(candidate) + " (" + status.failure().reason + ")";
    }
    const Failure failure = cannotOpenAWindow(reason);
    tell(failure);
    return failure.status;
}

}  // namespace host
