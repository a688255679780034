// The screen's text cells as words a screen reader can read: the Latin
// look-alikes inside Russian words read as the Cyrillic letters they stand
// for, the house (code 0x7F) as the capital delta it is used for, the frames'
// box drawing left out, and no trailing blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"

namespace host::access {

// Cell codes (0..255 or display::kPlusMinusCell) as readable UTF-8: a run of
// box-drawing codes (0xB0 to 0xDF) becomes one blank, trailing blanks are
// trimmed; a word (a run of letters) holding a Cyrillic letter has its Latin
// look-alikes read as Cyrillic, a wholly Latin word stays as it is.
std::string readableCells(const std::vector<int>& codes);

// The same for code-page-866 text.
std::string readableText(std::string_view cp866);

// Cells `column` to `column + length - 1` of `row`, readable.
std::string readableSpan(const display::Display& display, int row, int column, int length);

// Each of the 25 rows, readable (an empty row is an empty string).
std::vector<std::string> readableRows(const display::Display& display);

// The rows that hold anything, in order: the screen as a screen reader reads it.
std::vector<std::string> screenText(const display::Display& display);

// The text without blanks at either end.
std::string_view trimmed(std::string_view text);

}  // namespace host::access
