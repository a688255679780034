/*
 * Draws panels, a hint and a notice cell by cell onto copies of the picture. All drawing ends in
 * drawCell, which turns 1-based rows and columns into pixels and drops cells off the grid. Both
 * panels go through drawPanel, which takes its place from panelPlace and returns it, so that the
 * name prompt can lay its field over a line already drawn. Text is one byte a cell, so string
 * sizes serve as column counts.
 */
#include "host/overlay/overlay_drawing.h"

#include <algorithm>
#include <string>

#include "display/cp866.h"
#include "display/font.h"
#include "host/overlay/overlay_text.h"

namespace host::overlay {

using namespace display::literals;

namespace {

constexpr std::string_view kHeading = " Помощь "_cp;
constexpr std::string_view kNameHeading = " Ученик "_cp;
constexpr std::string_view kHint = " F1 - помощь "_cp;
constexpr char kNameCursor = '_';
constexpr std::string_view kDash = " - ";

// The frame's box-drawing characters in code page 866.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4', kVertical = '\xB3', kRuleLeft = '\xC3', kRuleRight = '\xB4';

// Draws one cell's glyph; cells off the grid are left alone.
void drawCell(display::Framebuffer& picture, int row, int column, char code, CellColours colours) {
    if (row < 1 || row > display::kTextRows || column < 1 || column > display::kTextColumns) return;
    // Through unsigned char, since a signed char would make the codes from 0x80 up negative:
    // '\xC4' must be glyph 196.
    const int glyph = static_cast<unsigned char>(code);
    const int left = (column - 1) * display::kGlyphWidth;
    const int top = (row - 1) * display::kGlyphHeight;
    for (int y = 0; y < display::kGlyphHeight; ++y)
        for (int x = 0; x < display::kGlyphWidth; ++x)
            picture[static_cast<std::size_t>((top + y) * display::kScreenWidth + left + x)] =
                static_cast<std::uint8_t>(display::glyphPixel(glyph, x, y) ? colours.foreground : colours.background);
}

// Draws `text` from the cell at `row`, `column`; returns the column after it.
int drawText(display::Framebuffer& picture, int row, int column, std::string_view text, CellColours colours) {
    // The column advances even for cells drawCell drops, so the result is the text's full length
    // past the start.
    for (const char code : text) drawCell(picture, row, column++, code, colours);
    return column;
}

void drawEdge(display::Framebuffer& picture, int row, const PanelPlace& place, char first, char last) {
    // The last column belongs to the frame: left 24 and width 34 give right 57.
    const int right = place.left + place.width - 1;
    drawCell(picture, row, place.left, first, kPanelFrame);
    for (int column = place.left + 1; column < right; ++column)
        drawCell(picture, row, column, kHorizontal, kPanelFrame);
    drawCell(picture, row, right, last, kPanelFrame);
}

// One line inside the frame: blanks either side, the keys, " - ", the words.
void drawLine(display::Framebuffer& picture, int row, const PanelPlace& place, const PanelLine& line) {
    if (line.isRule()) {
        drawEdge(picture, row, place, kRuleLeft, kRuleRight);
        return;
    }
    const int right = place.left + place.width - 1;
    drawCell(picture, row, place.left, kVertical, kPanelFrame);
    drawCell(picture, row, right, kVertical, kPanelFrame);
    std::string keys = line.keys, words = line.keys.empty() ? line.words : std::string(kDash) + line.words;
    const auto width = static_cast<std::size_t>(kPanelTextWidth);
    // The keys are cut first and the words get what is left: of 76 cells, keys of 10 leave 66 for
    // the dash and words. As the keys never exceed the width, the unsigned subtraction below
    // cannot wrap.
    keys.resize(std::min(keys.size(), width));
    words.resize(std::min(words.size(), width - keys.size()));
    // One blank parts the text from the frame; the loop after the words fills the rest up to the
    // frame, so the picture does not show through.
    int column = drawText(picture, row, place.left + 1, " ", kPanelWords);
    column = drawText(picture, row, column, keys, kPanelKeys);
    column = drawText(picture, row, column, words, kPanelWords);
    while (column < right) column = drawText(picture, row, column, " ", kPanelWords);
}

// The frame with `heading` in its top edge and the lines inside; returns where it stands.
PanelPlace drawPanel(display::Framebuffer& picture, std::string_view heading, const std::vector<PanelLine>& lines) {
    const PanelPlace place = panelPlace(lines);
    drawEdge(picture, place.top, place, kTopLeft, kTopRight);
    // Drawn after the edge, whose middle it replaces: in a panel 34 wide, a heading of 8 starts 13
    // cells from the left corner.
    drawText(picture, place.top, place.left + (place.width - static_cast<int>(heading.size())) / 2, heading,
             kPanelHeading);
    const int bottom = place.top + place.height - 1;
    // Stops short of the bottom edge's row, so lines that do not fit are dropped and the frame
    // stays closed.
    for (std::size_t i = 0; i < lines.size() && place.top + 1 + static_cast<int>(i) < bottom; ++i)
        drawLine(picture, place.top + 1 + static_cast<int>(i), place, lines[i]);
    drawEdge(picture, bottom, place, kBottomLeft, kBottomRight);
    return place;
}

// The name typed so far, the cursor after it, and blanks to the field's end.
void drawNameField(display::Framebuffer& picture, int row, int column, std::string_view name) {
    std::string field(name);
    field += kNameCursor;
    // One cell more than the longest name, so the cursor still shows after a name of kNameLength
    // characters.
    field.resize(kNameLength + 1, ' ');
    drawText(picture, row, column, field, kNameField);
}

}  // namespace

PanelPlace panelPlace(const std::vector<PanelLine>& lines) {
    // Starting from the heading keeps room for it over short lines or none. The name prompt's
    // heading is also eight cells, so this serves both panels.
    std::size_t widest = kHeading.size();
    for (const auto& line : lines) widest = std::max(widest, lineWidth(line));
    const int textWidth = static_cast<int>(std::min(widest, static_cast<std::size_t>(kPanelTextWidth)));
    // Two frame columns and a blank inside each. A widest line of 30 gives width 34 and left (80 -
    // 34) / 2 + 1 = 24, so the panel covers columns 24 to 57.
    const int width = textWidth + 4;
    // The two extra rows are the top and bottom edges.
    const int height = std::min(static_cast<int>(lines.size()) + 2, display::kTextRows);
    return {.top = (display::kTextRows - height) / 2 + 1,
            .left = (display::kTextColumns - width) / 2 + 1,
            .height = height,
            .width = width};
}

display::Framebuffer withHelpPanel(const display::Framebuffer& picture, const std::vector<PanelLine>& lines) {
    display::Framebuffer out = picture;
    drawPanel(out, kHeading, lines);
    return out;
}

display::Framebuffer withNamePrompt(const display::Framebuffer& picture, const NamePrompt& prompt) {
    display::Framebuffer out = picture;
    const auto lines = namePromptLines(prompt);
    const PanelPlace place = drawPanel(out, kNameHeading, lines);
    // Must follow drawPanel, which would otherwise paint the line over the field. Line i stands at
    // top + 1 + i, and left + 2 skips the frame and the blank.
    drawNameField(out, place.top + 1 + static_cast<int>(kNameFieldLine), place.left + 2, prompt.shown());
    return out;
}

display::Framebuffer withHint(const display::Framebuffer& picture) {
    display::Framebuffer out = picture;
    // The + 1 puts the last cell in the last column: 13 cells start at column 68 and end at 80.
    drawText(out, kHintRow, display::kTextColumns - static_cast<int>(kHint.size()) + 1, kHint, kHintColours);
    return out;
}

display::Framebuffer withNotice(const display::Framebuffer& picture, std::string_view text) {
    display::Framebuffer out = picture;
    // The blanks are added after the cut, so even the longest notice keeps both: 78 cells and 2
    // blanks fill the row from column 1.
    const std::string shown = " " + shortenedFromLeft(text, static_cast<std::size_t>(kNoticeWidth)) + " ";
    const int column = (display::kTextColumns - static_cast<int>(shown.size())) / 2 + 1;
    drawText(out, kNoticeRow, column, shown, kNoticeColours);
    return out;
}

}  // namespace host::overlay
