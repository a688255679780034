/*
 * Turns the text screen into UTF-8 lines, and writes a file through a temporary one so that `path`
 * does not hold half-written contents.
 */
#include "host/text_dump.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "display/cp866.h"

namespace host {

std::string textDump(const display::Display& display) {
    std::string out;
    for (int row = 1; row <= display::kTextRows; ++row) {
        for (int column = 1; column <= display::kTextColumns; ++column)
            out += display::cellCodeToUtf8(display.cell(row, column).code);
        out += '\n';
    }
    return out;
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error) {
    // Placed beside the target, so the rename stays within one directory and need not copy between
    // file systems.
    const std::string temp = path + ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = std::strerror(errno);
            return false;
        }
        file << contents;
        // Closing flushes the buffer, so a late write error shows in the test below, before the
        // rename.
        file.close();
        if (!file) {
            error = "write failed";
            std::filesystem::remove(temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace host
