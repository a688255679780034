// The screens are told apart by what stands on them, as the pointing does:
// - graphics mode: a picture of the graphic description by its own words
//   (the first match in the table below), the closing picture by the
//   closing colour it sets before it draws, else the title;
// - text mode: the menu by its frame, the table by its button's words (its
//   status line then tells the question and the result from the editor),
//   the text description by its prompt.
#include "app/screen_now.h"

#include <array>
#include <string_view>

#include "app/main_menu.h"
#include "display/cp866.h"
#include "display/placed_text.h"
#include "table/table_geometry.h"
#include "table/table_screen.h"

namespace app {

using namespace display::literals;

namespace {

struct PictureMark {
    int picture;
    display::PlacedText words;
};

// Most particular first: a picture that keeps the words of the one before it
// and adds its own comes before that one.
constexpr std::array<PictureMark, 7> kPictureMarks = {{
    {3, {11, 1, "Pезинка растягивается"_cp}},
    {2, {6, 1, "Для определения ⌂X'"_cp}},
    {1, {19, 47, "Штатив───────>"_cp}},
    {6, {17, 1, "Tянем ниткy"_cp}},
    {5, {5, 1, "Для определения ⌂X"_cp}},
    {4, {10, 13, "Линейка──────────>"_cp}},
    {7, {1, 5, "Определение L"_cp}},
}};

constexpr display::PlacedText kDescriptionPrompt{20, 30, "НАЖМИТЕ ПРОБЕЛ"_cp};

bool shows(const display::Display& display, const display::PlacedText& text) {
    return display::showsText(display, text.row, text.column, text.text);
}

ScreenNow graphicsScreen(const context::Program& program) {
    const auto& display = program.machine.display;
    for (const auto& mark : kPictureMarks)
        if (shows(display, mark.words)) return {.kind = ScreenKind::picture, .picture = mark.picture};
    if (program.state.closingColour != 0) return {.kind = ScreenKind::closing};
    return {.kind = ScreenKind::title};
}

bool asksRangeQuestion(const display::Display& display) {
    for (int column = 1; column <= 80; ++column)
        if (display::showsText(display, table::kStatusRow, column, table::kChangeQuestion)) return true;
    return false;
}

ScreenNow tableScreen(const context::Program& program) {
    const auto& display = program.machine.display;
    if (asksRangeQuestion(display)) return {.kind = ScreenKind::rangeQuestion};
    if (display::showsText(display, table::kStatusRow, 1, table::kPressSpace)) return {.kind = ScreenKind::result};
    const auto& cursor = program.state.table.cursor;
    const bool onButton = cursor.row == table::kButtonRow;
    return {.kind = ScreenKind::tableEditor,
            .tableRow = cursor.row,
            .tableColumn = onButton ? 0 : (cursor.position - 1) / 10 + 1};
}

}  // namespace

ScreenNow screenNow(const context::Program& program) {
    const auto& display = program.machine.display;
    if (display.mode() == display::Mode::graphics) return graphicsScreen(program);
    if (menuShown(display)) return {.kind = ScreenKind::menu, .menuItem = highlightedMenuItem(program.state)};
    if (table::buttonShown(display)) return tableScreen(program);
    if (shows(display, kDescriptionPrompt)) return {.kind = ScreenKind::textDescription};
    return {};
}

}  // namespace app
