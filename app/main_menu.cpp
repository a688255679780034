// The main menu: a frame of four items, the highlight moved with the arrows,
// Enter starts the highlighted item.
#include "app/main_menu.h"

#include <array>
#include <string_view>

#include "app/closing_screen.h"
#include "app/text_description.h"
#include "display/colours.h"
#include "display/cp866.h"
#include "display/placed_text.h"
#include "display/rounding.h"
#include "scenes/graphic_description.h"
#include "table/measurement_table.h"

namespace app {

namespace colour = display::colour;

using namespace display::literals;

namespace {

using display::PlacedText;

// An item's index here is also its index in menuHighlight and kMenuScreens, and its MenuItem
// number less one. The rows must stay consecutive, because menuKeysForPoint turns a row into an
// index by subtracting the first row.
constexpr std::array<PlacedText, 4> kMenuItems = {{
    {8, 23, "Oписaниe выпoлнeния paбoты"_cp},
    {9, 23, "Гpaфичeскoe oписaниe paбoты"_cp},
    {10, 28, "Bыxoд к тaблицe"_cp},
    {11, 29, "Конец работы"_cp},
}};

constexpr std::string_view kFrameTop = "┌─────────── МEHЮ ────────────┐"_cp;
// menuKeysForPoint takes the frame's width from this text's size(), so it needs one byte for each
// screen column.
constexpr std::string_view kFrameSide = "│                             │"_cp;
constexpr std::string_view kFrameBottom = "└─────────────────────────────┘"_cp;
constexpr int kFrameColumn = 21;

// The frame rows in the order they are drawn.
constexpr std::array<PlacedText, 6> kFrameLines = {{
    {7, kFrameColumn, kFrameTop},
    {10, kFrameColumn, kFrameSide},
    {9, kFrameColumn, kFrameSide},
    {11, kFrameColumn, kFrameSide},
    {8, kFrameColumn, kFrameSide},
    {12, kFrameColumn, kFrameBottom},
}};

void drawMenuFrame(display::Display& display) { display::printTexts(display, kFrameLines); }

// Repaints all four items, each on the background held in its menuHighlight entry, which is how a
// moved highlight reaches the screen.
void writeMenuItems(context::Program& program) {
    auto& display = program.display();
    for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
        display.setColors(colour::yellow, display::toWhole(program.state.menuHighlight[i]));
        display::printAt(display, kMenuItems[i].row, kMenuItems[i].column, kMenuItems[i].text);
    }
}

// The highlight's position is not stored apart: it is the index of the first blue entry, or 0 when
// no entry is blue.
std::size_t highlightedItem(const context::ProgramState& state) {
    for (std::size_t i = 0; i < state.menuHighlight.size(); ++i)
        if (state.menuHighlight[i] == colour::blue) return i;
    return 0;
}

// Swapping two backgrounds, rather than setting them, keeps exactly one entry blue.
void exchange(context::ProgramState& state, std::size_t a, std::size_t b) {
    std::swap(state.menuHighlight[a], state.menuHighlight[b]);
}

void moveHighlightDown(context::ProgramState& state) {
    const std::size_t item = highlightedItem(state);
    if (item == 3) exchange(state, 0, 3);  // wraps to the first item
    else exchange(state, item, item + 1);
}

void moveHighlightUp(context::ProgramState& state) {
    const std::size_t item = highlightedItem(state);
    if (item == 0) exchange(state, 0, 3);  // wraps to the last item
    else exchange(state, item - 1, item);
}

// What each item starts, and what happens after it.
struct MenuScreen {
    // Read only by the compile-time order check below; runMenuItem goes by the position in the
    // array.
    MenuItem item;
    void (*run)(context::Program&);
    bool resetAfter;
    bool endsProgram;
};

constexpr std::array<MenuScreen, 4> kMenuScreens = {{
    {MenuItem::textDescription, runTextDescription, false, false},
    {MenuItem::graphicDescription, scenes::runGraphicDescription, true, false},
    {MenuItem::measurementTable, table::runMeasurementTable, true, false},
    {MenuItem::closing, runClosingScreen, false, true},
}};

// MenuItem counts from 1 and the array from 0, so entry 0 must hold item 1, entry 3 item 4.
constexpr bool inItemOrder() {
    for (std::size_t i = 0; i < kMenuScreens.size(); ++i)
        if (static_cast<std::size_t>(kMenuScreens[i].item) != i + 1) return false;
    return true;
}
static_assert(inItemOrder(), "runMenuItem finds an item's screen by its number");

}  // namespace

MenuItem runMainMenu(context::Program& program) {
    auto& display = program.display();
    auto& state = program.state;

    display.clearScreen();
    display.setTextMode();
    drawMenuFrame(display);
    // Set on every visit, so the menu opens on its first item whatever was chosen before.
    state.menuHighlight = {colour::blue, colour::black, colour::black, colour::black};

    for (;;) {
        writeMenuItems(program);
        // Polls until a key arrives; an empty text means none was waiting. Leaving with a
        // non-empty text is what makes keyText[0] below valid.
        do {
            state.keyText = program.keyboard().pollKey();
        } while (state.keyText.empty());

        // An ordinary key has no second character and never counts as an arrow.
        if (state.keyText.size() > 1 && state.keyText[1] == display::scan::down) moveHighlightDown(state);
        if (state.keyText.size() > 1 && state.keyText[1] == display::scan::up) moveHighlightUp(state);
        // Enter leaves without a repaint, since it has not moved the highlight.
        if (state.keyText[0] == '\r') break;
    }
    return static_cast<MenuItem>(highlightedItem(state) + 1);
}

// The two empty answers differ for keysForPoint: nullopt lets it try the table next, while an
// empty list means the menu took the point and types nothing.
std::optional<std::vector<std::string>> menuKeysForPoint(const context::Program& program, int row, int column) {
    if (!menuShown(program.machine.display)) return std::nullopt;
    // The items' rows between the frame's two sides.
    const int frameWidth = static_cast<int>(kFrameSide.size());
    // Both comparisons are strict, which leaves out the columns of the two side borders.
    const bool insideFrame = column > kFrameColumn && column < kFrameColumn + frameWidth - 1;
    const int first = kMenuItems.front().row;
    if (!insideFrame || row < first || row > kMenuItems.back().row) return std::vector<std::string>{};

    // Counts the steps straight to the target, without wrapping. With the highlight on index 0 and
    // a point on row 10, `to` is 2: two down arrows, then Enter. From index 3 to 0 it is three up
    // arrows; on the highlighted row, Enter alone.
    const int from = static_cast<int>(highlightedItem(program.state));
    const int to = row - first;
    const auto arrow = display::extendedKey(to > from ? display::scan::down : display::scan::up);
    std::vector<std::string> keys(static_cast<std::size_t>(to > from ? to - from : from - to), arrow);
    keys.emplace_back("\r");
    return keys;
}

// Entries 0 and 5 of kFrameLines are the top and bottom edges, so reordering that array would
// break this test.
bool menuShown(const display::Display& display) {
    return display.mode() == display::Mode::text &&
           display::showsText(display, kFrameLines[0].row, kFrameColumn, kFrameTop) &&
           display::showsText(display, kFrameLines[5].row, kFrameColumn, kFrameBottom);
}

int highlightedMenuItem(const context::ProgramState& state) { return static_cast<int>(highlightedItem(state)) + 1; }

// `item` must be 1 to 4, as it indexes the array unchecked. The reset waits until the screen has
// returned, so the screen still has its variables while it runs.
bool runMenuItem(context::Program& program, MenuItem item) {
    const auto& screen = kMenuScreens[static_cast<std::size_t>(item) - 1];
    screen.run(program);
    if (screen.resetAfter) context::resetProgramState(program);
    return !screen.endsProgram;
}

}  // namespace app
