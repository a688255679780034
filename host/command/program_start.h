// What both programs do first: take their arguments as UTF-8, and write their
// standard output and error as bytes. On Linux the arguments are UTF-8 bytes
// already and the streams write what they are given. On Windows the
// arguments are read again from the UTF-16 command line (the char ones are in
// the ANSI code page, which loses any letter outside it), and the streams are
// put in binary mode, so that `--text -` and `--screenshot -` give the same
// bytes as on Linux, with no carriage return added.
#pragma once

#include <string>
#include <vector>

namespace host {

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(texts_.size()); }
    // As main's argv: `count()` arguments and a null pointer after them.
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

// Standard output and error write the program's bytes unchanged; a Windows
// console gets them as its text (host/command/console_text.h).
void writeStandardStreamsAsBytes();

}  // namespace host
