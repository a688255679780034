/*
 * Turns the display's cell codes into UTF-8 text that can be read aloud. Cells are split into runs
 * of letters, runs of frame characters and single other codes; the rows, spans and table phrases
 * are all built on that one conversion. Screen rows and columns count from 1, while the vectors of
 * rows count from 0.
 */
#include "host/access/screen_words.h"

#include <algorithm>
#include <array>

#include "display/cp866.h"
#include "host/access/look_alikes.h"
#include "table/table_geometry.h"

namespace host::access {

namespace {

constexpr int kFirstBoxCode = 0xB0;
constexpr int kLastBoxCode = 0xDF;
constexpr int kHouseCode = 0x7F;
constexpr int kNoBreakSpaceCode = 0xFF;
constexpr std::string_view kDelta = "Δ";

// The range fills the gap between the two Cyrillic ranges below, so no code is both a letter and
// part of a frame.
bool isBoxDrawing(int code) { return code >= kFirstBoxCode && code <= kLastBoxCode; }
bool isLatinLetter(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }
// А..п, р..я, and Ё ё Є є Ї ї Ў ў.
bool isCyrillicLetter(int code) { return (code >= 0x80 && code <= 0xAF) || (code >= 0xE0 && code <= 0xF7); }
bool isLetter(int code) { return isLatinLetter(code) || isCyrillicLetter(code); }

// A Latin letter without a twin in the table, such as N, keeps its own form.
std::string cyrillicTwin(int code) {
    for (const auto& pair : kLookAlikes)
        if (pair.latin == code) return std::string(pair.cyrillic);
    return display::cellCodeToUtf8(code);
}

std::string readableCode(int code) {
    if (code == kHouseCode) return std::string(kDelta);
    if (code == 0 || code == kNoBreakSpaceCode) return " ";
    return display::cellCodeToUtf8(code);
}

// The word of letters at codes[from, to): its look-alikes read as Cyrillic
// when any letter of it is Cyrillic.
std::string readableWord(const std::vector<int>& codes, std::size_t from, std::size_t to) {
    // One Cyrillic letter decides for the whole run. In "Oписaниe" the Latin O, a and e become
    // Cyrillic, while a lone X in a formula stays Latin.
    const bool russian = std::any_of(codes.begin() + static_cast<std::ptrdiff_t>(from),
                                     codes.begin() + static_cast<std::ptrdiff_t>(to), isCyrillicLetter);
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        out += russian && isLatinLetter(codes[i]) ? cyrillicTwin(codes[i]) : readableCode(codes[i]);
    return out;
}

void trimEnd(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace

// A run of frame characters of whatever length becomes one space, so a vertical bar, "m" and
// another bar give " m". Trailing spaces are dropped but leading ones stay, which is why callers
// wanting bare text also use trimmed.
std::string readableCells(const std::vector<int>& codes) {
    std::string out;
    std::size_t i = 0;
    while (i < codes.size()) {
        // Starting one past i consumes at least one code on each pass, so the loop always ends.
        std::size_t end = i + 1;
        if (isLetter(codes[i])) {
            while (end < codes.size() && isLetter(codes[end])) ++end;
            out += readableWord(codes, i, end);
        } else if (isBoxDrawing(codes[i])) {
            while (end < codes.size() && isBoxDrawing(codes[end])) ++end;
            out += ' ';
        } else {
            out += readableCode(codes[i]);
        }
        i = end;
    }
    trimEnd(out);
    return out;
}

std::string readableText(std::string_view cp866) {
    std::vector<int> codes;
    // The plus-minus byte is matched as a char first; the other bytes go through unsigned char so
    // that those from 0x80 up do not turn into negative codes.
    for (const char c : cp866)
        codes.push_back(c == display::kPlusMinusByte ? display::kPlusMinusCell : static_cast<unsigned char>(c));
    return readableCells(codes);
}

std::string readableSpan(const display::Display& display, int row, int column, int length) {
    std::vector<int> codes;
    // The span is cut at the right edge of the screen only; the row and the starting column must
    // already be valid.
    for (int c = column; c < column + length && c <= display::kTextColumns; ++c)
        codes.push_back(display.cell(row, c).code);
    return readableCells(codes);
}

// Blank rows stay in as empty strings, so screen row r is always at index r - 1. readerRows and
// the announcer's row comparison rely on this.
std::vector<std::string> readableRows(const display::Display& display) {
    std::vector<std::string> rows;
    for (int row = 1; row <= display::kTextRows; ++row)
        rows.push_back(readableSpan(display, row, 1, display::kTextColumns));
    return rows;
}

std::vector<std::string> screenText(const display::Display& display) {
    std::vector<std::string> rows = readableRows(display);
    std::erase_if(rows, [](const std::string& row) { return row.empty(); });
    return rows;
}

std::string spokenNumber(std::string_view shown) {
    std::string out;
    for (const char c : shown) {
        if (c == '.' || c == ',') {
            // A point with no digit before it gets a zero: ".5" becomes "0,5" and "-.5" becomes
            // "-0,5", while "12.5" becomes "12,5".
            if (out.empty() || out == "-") out += '0';
            out += ',';
        } else {
            out += c;
        }
    }
    return out;
}

// Puts a whole table row into one phrase, each value after its quantity, in the form "heading: m:
// 10, ΔX: пусто, L: 0,5, ΔX': 0,1". The cells are read from their sign columns, and a blank one is
// told as пусто.
std::string tableRowWords(const display::Display& display, int tableRow) {
    constexpr std::array<std::string_view, table::kColumnCount> kQuantities = {"m", "ΔX", "L", "ΔX'"};
    // The row's heading stands between the frame's first two sides.
    constexpr int kHeadingColumn = 13, kHeadingWidth = 13;
    const int row = table::screenRowOf(tableRow);
    std::string words(trimmed(readableSpan(display, row, kHeadingColumn, kHeadingWidth)));
    words += ":";
    for (int k = 1; k <= table::kColumnCount; ++k) {
        const std::string shown(trimmed(readableSpan(display, row, table::signColumnOf(k), table::kCellWidth)));
        words += std::string(k == 1 ? " " : ", ") + std::string(kQuantities[static_cast<std::size_t>(k - 1)]) + ": " +
                 (shown.empty() ? std::string("пусто") : spokenNumber(shown));
    }
    return words;
}

std::vector<std::string> readerRows(const display::Display& display, bool table) {
    std::vector<std::string> rows = readableRows(display);
    // The two table rows are replaced while the indices still match screen rows; erasing the blank
    // rows first would shift them.
    if (table)
        for (const int tableRow : {table::kValueRow, table::kErrorRow})
            rows[static_cast<std::size_t>(table::screenRowOf(tableRow) - 1)] = tableRowWords(display, tableRow);
    std::erase_if(rows, [](const std::string& row) { return row.empty(); });
    return rows;
}

// The result is a view into the argument. Callers passing a temporary string must copy the result
// within the same expression, as those here do with std::string.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace host::access
