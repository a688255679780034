#include "host/command/window_launch.h"

namespace host {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\"";

// Appends `count` backslashes.
void appendBackslashes(std::string& out, std::size_t count) { out.append(count, '\\'); }

}  // namespace

Failure cannotOpenAWindow(const std::string& reason) {
    return failureOf("", reason, "cannot open a window: " + reason + "; --headless runs without a window");
}

// Backslashes are literal but before a double quote, where each pair is one
// backslash and a lone one makes the quote literal; so a run of them before
// a quote, or before the closing quote, is doubled.
std::string windowsQuoted(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(kBlanks) == std::string_view::npos) return std::string(argument);
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') appendBackslashes(out, 2 * backslashes + 1);
        else appendBackslashes(out, backslashes);
        backslashes = 0;
        out += c;
    }
    appendBackslashes(out, 2 * backslashes);
    return out + '"';
}

std::string windowsCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const auto& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += windowsQuoted(argument);
    }
    return line;
}

}  // namespace host
