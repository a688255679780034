/*
 * Walks the cells by row and column, both counted from 1, and keeps trailing blanks so that
 * columns line up between dumps.
 */
#include "host/pictures/text_dump.h"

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

}  // namespace host
