#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "host/command/console_text.h"

namespace host {

namespace {

// A stream's bytes to a console, as UTF-16, a whole line (or whatever is
// flushed) at a time; an unfinished UTF-8 character waits for its rest.
class ConsoleText : public std::streambuf {
public:
    explicit ConsoleText(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_.push_back(traits_type::to_char_type(c));
        if (c == '\n') writeWhole();
        return c;
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        pending_.append(bytes, static_cast<std::size_t>(count));
        if (pending_.find('\n') != std::string::npos) writeWhole();
        return count;
    }
    int sync() override {
        writeWhole();
        return 0;
    }

private:
    void writeWhole() {
        const std::size_t whole = wholeUtf8Length(pending_);
        if (whole == 0) return;
        const int count = static_cast<int>(whole);
        const int wideCount = ::MultiByteToWideChar(CP_UTF8, 0, pending_.data(), count, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(wideCount), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, pending_.data(), count, wide.data(), wideCount);
        // A console that took only part (or nothing) is told no more: the text had nowhere else to go.
        DWORD written = 0;
        ::WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        pending_.erase(0, whole);
    }

    HANDLE console_;
    std::string pending_;
};

// The console behind a standard handle; null when it is a file, a pipe or nothing.
HANDLE consoleOf(DWORD which) {
    HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

// The buffer lives as long as the process: the streams are flushed at its very end.
void writeAsText(std::ostream& stream, DWORD which) {
    if (HANDLE console = consoleOf(which)) stream.rdbuf(new ConsoleText(console));
}

}  // namespace

void writeConsolesAsText() {
    writeAsText(std::cout, STD_OUTPUT_HANDLE);
    writeAsText(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace host
