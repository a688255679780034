// The desktop's opener on Linux and other POSIX desktops: xdg-open, found on
// PATH, started through a shell that leaves it running in the background and
// ends at once, so that the window neither waits for the browser nor leaves
// a child behind to be reaped. The path goes as the shell's own argument,
// never into its command text.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "host/window/report_key.h"

extern char** environ;

namespace host {

bool openWithDesktop(const std::string& path) {
    static constexpr char kShell[] = "/bin/sh";
    static constexpr char kCommand[] =
        "command -v xdg-open >/dev/null 2>&1 || exit 127; "
        "xdg-open \"$1\" </dev/null >/dev/null 2>&1 &";
    std::string shell = kShell, dashC = "-c", command = kCommand, name = "surface-tension", argument = path;
    char* argv[] = {shell.data(), dashC.data(), command.data(), name.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, kShell, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace host
