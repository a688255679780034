// Modes, colours and text output of the emulated screen.
#include "display/display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "display/argument_checks.h"
#include "display/cp866.h"
#include "display/font.h"
#include "display/pixel_spans.h"

namespace display {

namespace {

constexpr int kCellPixels = kGlyphWidth * kGlyphHeight;

int clampInt(int value, int low, int high) { return std::min(std::max(value, low), high); }

using EightPixels = EightBytes;

// For each byte of a glyph's row, its eight pixels as a mask: 0xFF where the
// glyph's bit is set, in screen order (bit 7 leftmost) whatever the byte order.
constexpr std::array<EightPixels, 256> kRowMasks = [] {
    std::array<EightPixels, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int x = 0; x < kGlyphWidth; ++x) {
            if (((bits >> (7 - x)) & 1) == 0) continue;
            // The shift counts from the low byte, which lies first in memory only on a
            // little-endian machine. For bits 0x80 the set pixel is x = 0: shift 0 there, shift 56
            // on a big-endian one.
            const int byteInMemory = std::endian::native == std::endian::little ? x : kGlyphWidth - 1 - x;
            masks[static_cast<std::size_t>(bits)] |= EightPixels{0xFF} << (8 * byteInMemory);
        }
    return masks;
}();

}  // namespace

// Charges no time itself, so the constructor can use it for free; setTextMode charges before
// calling. The colours are set before blankScreen, which reads foreground_ for the blank cells.
void Display::resetToText() {
    mode_ = Mode::text;
    foreground_ = 7;
    background_ = 0;
    blankScreen(0);
    row_ = 1;
    column_ = 1;
    window_.reset();
}

void Display::blankScreen(std::uint8_t background) {
    const TextCell blank{32, static_cast<std::uint8_t>(foreground_), background};
    cells_.fill(blank);
    pixels_.fill(background);
    bytesStored_ += static_cast<std::int64_t>(pixels_.size());
}

void Display::setTextMode() {
    // Asking for the mode already in force costs nothing and keeps the screen, colours, cursor and
    // window.
    if (mode_ == Mode::text) return;
    charge(kCosts.modeChange);
    resetToText();
}

void Display::setGraphicsMode() {
    if (mode_ == Mode::graphics) return;
    charge(kCosts.modeChange);
    mode_ = Mode::graphics;
    foreground_ = 15;
    background_ = 0;
    blankScreen(0);
    row_ = 1;
    column_ = 1;
    window_.reset();
}

void Display::setLogicalWindow(float x1, float y1, float x2, float y2) {
    checkArgument(mode_ == Mode::graphics, "setLogicalWindow", "graphics mode only");
    checkArgument(x1 != x2 && y1 != y2, "setLogicalWindow", "x1 != x2 and y1 != y2");
    // Out of the rules (text mode, an empty window) the request is ignored.
    if (mode_ != Mode::graphics || x1 == x2 || y1 == y2) return;
    // Ordered corners keep both scales positive. The scale counts steps between the first and last
    // pixel, so x from 0 to 10 gives 639 / 10 = 63.9 pixels a unit.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const double xScale = (kScreenWidth - 1) / (static_cast<double>(x2) - static_cast<double>(x1));
    const double yScale = (kScreenHeight - 1) / (static_cast<double>(y2) - static_cast<double>(y1));
    window_ = LogicalWindow{x1, y1, x2, y2, xScale, yScale};
}

void Display::clearScreen() {
    charge(kCosts.clearScreen);
    // Colours and the logical window survive a clear, unlike a mode change.
    blankScreen(mode_ == Mode::text ? static_cast<std::uint8_t>(background_) : 0);
    row_ = 1;
    column_ = 1;
}

void Display::setColors(int foreground, int background) {
    checkArgument(foreground >= 0 && foreground <= 15, "setColors", "foreground 0 to 15");
    checkArgument(background >= 0 && background <= (mode_ == Mode::text ? 7 : 0), "setColors",
                  "background 0 to 7 in text mode, 0 in graphics mode");
    // Out-of-range colours are folded into the range the mode has.
    foreground_ = foreground & 15;
    background_ = mode_ == Mode::text ? (background & 7) : 0;
}

void Display::moveCursor(int row, int column) {
    checkArgument(row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns, "moveCursor",
                  "row 1 to 25, column 1 to 80");
    // This is the one way onto row 25, as newLine stops at row 24. It also ends a pending wrap,
    // since column_ is 80 at most afterwards.
    row_ = clampInt(row, 1, kTextRows);
    column_ = clampInt(column, 1, kTextColumns);
}

// Repaints a cell from cells_, so the cell must be stored first. Row and column are not checked
// here; row 25, column 80 starts at pixel (632, 336).
void Display::paintCell(int row, int column) {
    const TextCell& c = cells_[cellIndex(row, column)];
    const int left = (column - 1) * kGlyphWidth;
    const int top = (row - 1) * kGlyphHeight;
    const Glyph& glyph = kFontGlyphs[c.code];
    const EightPixels foreground = eightOf(c.foreground);
    const EightPixels background = eightOf(c.background);
    std::uint8_t* line = &pixels_[static_cast<std::size_t>(top * kScreenWidth + left)];
    for (const std::uint8_t bits : glyph) {
        const EightPixels mask = kRowMasks[bits];
        // Blends a whole glyph row without a branch: a mask byte of 0xFF takes the foreground, 0
        // the background.
        const EightPixels pixels = (foreground & mask) | (background & ~mask);
        std::memcpy(line, &pixels, sizeof pixels);
        line += kScreenWidth;
    }
    bytesStored_ += kCellPixels;
}

void Display::writeCell(int code) {
    // The wrap waits for the next cell: after column 80, column_ rests at 81, so filling a row
    // does not scroll by itself.
    if (column_ > kTextColumns) newLine();
    const auto background = static_cast<std::uint8_t>(mode_ == Mode::text ? background_ : 0);
    cells_[cellIndex(row_, column_)] =
        TextCell{static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(foreground_), background};
    paintCell(row_, column_);
    charge(kCosts.perTextCell);
    ++column_;
}

void Display::printText(std::string_view cp866) {
    charge(kCosts.textCall);
    // The whole text is checked before the first cell is written, so a debug build stops with
    // nothing half printed.
    for (const char ch : cp866)
        checkArgument(ch == kPlusMinusByte || static_cast<unsigned char>(ch) >= 32, "printText", "codes 32 to 255");
    // The cast keeps bytes from 0x80 up positive where char is signed.
    for (const char ch : cp866) writeCell(ch == kPlusMinusByte ? kPlusMinusCell : static_cast<unsigned char>(ch));
}

void Display::printLine(std::string_view cp866) {
    printText(cp866);
    // A text that ends in column 80 moves down one row, not two, because its wrap was still
    // pending.
    newLine();
}

void Display::newLine() {
    // Rows 24 and 25 both scroll the text area; row 25 itself never moves.
    if (row_ >= kScrollRows) {
        scrollUp();
        row_ = kScrollRows;
    } else {
        ++row_;
    }
    column_ = 1;
}

void Display::scrollUp() {
    // Rows 2 to 24 move onto 1 to 23. Copying forward is sound because the destination starts
    // before the source.
    std::copy(cells_.begin() + kTextColumns, cells_.begin() + kScrollRows * kTextColumns, cells_.begin());
    const auto background = static_cast<std::uint8_t>(mode_ == Mode::text ? background_ : 0);
    const TextCell blank{32, static_cast<std::uint8_t>(foreground_), background};
    std::fill(cells_.begin() + (kScrollRows - 1) * kTextColumns, cells_.begin() + kScrollRows * kTextColumns, blank);
    const std::size_t rowBytes = static_cast<std::size_t>(kGlyphHeight * kScreenWidth);
    // The pixels move along with the cells, so anything drawn in the top 336 lines scrolls too.
    std::copy(pixels_.begin() + rowBytes, pixels_.begin() + kScrollRows * rowBytes, pixels_.begin());
    std::fill(pixels_.begin() + (kScrollRows - 1) * rowBytes, pixels_.begin() + kScrollRows * rowBytes, background);
    bytesStored_ += static_cast<std::int64_t>(kScrollRows * rowBytes);
    charge(kCosts.perTextCell * kTextColumns);
}

void Display::tabTo(int column) {
    checkArgument(column >= 1 && column <= kTextColumns, "tabTo", "column 1 to 80");
    column = clampInt(column, 1, kTextColumns);
    charge(kCosts.textCall);
    // A target to the left is reached on the next row: from column 10, tabTo(5) starts a new line
    // and writes four blanks. The blanks overwrite what the cells held, while moveCursor leaves
    // them alone.
    if (column_ > column) newLine();
    while (column_ < column) writeCell(32);
}

int Display::charAt(int row, int column) const {
    checkArgument(row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns, "charAt",
                  "row 1 to 25, column 1 to 80");
    // Returns the cell code, not a byte, so a plus-minus sign reads back as 256.
    return cells_[cellIndex(clampInt(row, 1, kTextRows), clampInt(column, 1, kTextColumns))].code;
}

static_assert(kCellPixels == 112);
// paintCell stores one EightPixels per glyph row; another width would leave gaps or spill into the
// next cell.
static_assert(kGlyphWidth == sizeof(EightPixels));

}  // namespace display
