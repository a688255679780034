#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "host/files/utf8_path.h"
#endif

#include "host/command/window_launch.h"

namespace {

#ifdef _WIN32
// Windows has no libexec: the window program is beside the command.
TEST(WindowLaunch, WindowProgramIsBesideTheCommand) {
    using std::filesystem::path;
    EXPECT_EQ(host::windowProgramCandidates(L"C:\\Program Files\\surface-tension\\surface-tension.exe"),
              (std::vector<path>{L"C:\\Program Files\\surface-tension\\surface-tension-window.exe"}));
}
#else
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
#endif

struct QuotingCase {
    const char* name;
    std::string argument, quoted;
};

// The window program reads back the arguments the command was given: a
// backslash is doubled only before a quote, or before the closing quote.
const std::vector<QuotingCase> kQuoting = {
    {"plain", "--headless", "--headless"},
    {"empty", "", "\"\""},
    {"a space", "Мария Ёлкина, 9 Б", "\"Мария Ёлкина, 9 Б\""},
    {"a tab", "a\tb", "\"a\tb\""},
    {"a quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
    {"a quote alone", "a\"b", "\"a\\\"b\""},
    {"backslashes of a folder", "C:\\Users\\Мария\\папка", "C:\\Users\\Мария\\папка"},
    {"backslashes before a quote", "a\\\"b", "\"a\\\\\\\"b\""},
    {"a folder with a space and a closing backslash", "C:\\My shots\\", "\"C:\\My shots\\\\\""},
    {"braces of a key script", "{Click:3,40} {Enter}", "\"{Click:3,40} {Enter}\""},
};

TEST(WindowLaunch, ArgumentsAreQuotedTheWindowsWay) {
    for (const auto& c : kQuoting) EXPECT_EQ(host::windowsQuoted(c.argument), c.quoted) << c.name;
    EXPECT_EQ(host::windowsCommandLine({"surface-tension-window.exe", "--pupil", "Мария Ёлкина"}),
              "surface-tension-window.exe --pupil \"Мария Ёлкина\"");
}

#ifdef _WIN32
// What Windows itself reads from the command line is each argument again.
TEST(WindowLaunch, WindowsReadsTheQuotedArgumentsBack) {
    std::vector<std::string> arguments{"surface-tension-window.exe"};
    for (const auto& c : kQuoting) arguments.push_back(c.argument);
    const std::wstring line = host::pathOfUtf8(host::windowsCommandLine(arguments)).native();
    int count = 0;
    wchar_t** read = ::CommandLineToArgvW(line.c_str(), &count);
    ASSERT_NE(read, nullptr);
    std::vector<std::string> back;
    for (int i = 0; i < count; ++i) back.push_back(host::utf8OfPath(std::filesystem::path(read[i])));
    ::LocalFree(read);
    EXPECT_EQ(back, arguments);
}
#endif

}  // namespace
