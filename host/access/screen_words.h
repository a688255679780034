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

// A number as it is said: a decimal comma, and a zero before a leading one.
std::string spokenNumber(std::string_view shown);

// The table's cells of table row 1 (values) or 2 (errors) as a screen reader
// reads them: the row's heading, then each cell by its quantity, "пусто" for
// an empty one ("Значение: m: пусто, ΔX: 1,1, L: 15, ΔX': 5").
std::string tableRowWords(const display::Display& display, int tableRow);

// The screen's rows for a screen reader: screenText, but on the table (`table`)
// its value and error rows as tableRowWords. The program's own text is not
// changed: this is the page's reading of it.
std::vector<std::string> readerRows(const display::Display& display, bool table);

// The text without blanks at either end.
std::string_view trimmed(std::string_view text);

}  // namespace host::access
