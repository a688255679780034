#include "host/command/program_start.h"

#include "host/command/console_text.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "host/files/utf8_path.h"
#endif

namespace host {

namespace {

#ifdef _WIN32
// The arguments of the UTF-16 command line as UTF-8; nothing when it cannot be read.
std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> texts;
    if (!arguments) return texts;
    for (int i = 0; i < count; ++i) texts.push_back(utf8OfPath(std::filesystem::path(arguments[i])));
    ::LocalFree(arguments);
    return texts;
}
#endif

}  // namespace

ProgramArguments::ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    texts_ = commandLineArguments();
#endif
    if (texts_.empty())
        for (int i = 0; i < argc; ++i) texts_.emplace_back(argv[i]);
    for (auto& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
}

void writeStandardStreamsAsBytes() {
#ifdef _WIN32
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
    writeConsolesAsText();
}

}  // namespace host
