// The program run through the shell, as a user would run it (POSIX).
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/headless_run.h"

namespace testing_support {

namespace {

std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (const char c : s) {
        // A single quote can't be escaped inside single quotes, so the string is closed, an
        // escaped quote added and the string reopened: it's becomes 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

}  // namespace

CommandResult runProgramCommand(const std::vector<std::string>& arguments) {
    const std::string errFile = freshTempDir("command") + "/stderr.txt";
    std::string command = shellQuote(ST_PROGRAM);
    for (const auto& a : arguments) command += " " + shellQuote(a);
    command += " </dev/null >/dev/null 2>" + shellQuote(errFile);
    // std::system returns a wait status, not an exit code; the macros below unpack it, and
    // kDidNotExit stands when there was no normal exit.
    const int raw = std::system(command.c_str());
    CommandResult result;
    result.exitStatus = WIFEXITED(raw) ? static_cast<ExitStatus>(WEXITSTATUS(raw)) : kDidNotExit;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    result.stderrText = text.str();
    return result;
}

}  // namespace testing_support
