/*
 * Turns the display at a wait for a key into the few words worth speaking. The kind of screen
 * selects which part of the display is read, and the result is compared with the rows, screen and
 * words kept from the previous call. Those three are replaced together on every call, even one
 * that returns nothing, so each wait is measured against the one just before it.
 */
#include "host/access/announcer.h"

#include <array>
#include <string_view>

#include "host/access/screen_names.h"
#include "host/access/screen_words.h"
#include "table/table_geometry.h"

namespace host::access {

namespace {

using app::ScreenKind;

// The menu's first item stands on this row, the others below it.
constexpr int kFirstMenuItemRow = 8;
constexpr int kMenuFrameColumn = 21;
constexpr int kMenuFrameWidth = 31;
// The table's result and verdict lines, and its status line, lie below the legend.
constexpr int kFirstResultRow = 18;

// The quantities by their columns, as the table's header names them.
constexpr std::array<std::string_view, table::kColumnCount> kQuantities = {"m", "ΔX", "L", "ΔX'"};

std::string menuItem(const app::ScreenNow& screen, const display::Display& display) {
    // Menu items count from 1, so item 3 is read from row 10.
    const int row = kFirstMenuItemRow + screen.menuItem - 1;
    return "Пункт меню: " + std::string(trimmed(readableSpan(display, row, kMenuFrameColumn, kMenuFrameWidth)));
}

std::string tableCell(const app::ScreenNow& screen, const display::Display& display) {
    // The column test also guards the index into kQuantities below: any column outside the table
    // is told as the button.
    if (screen.tableRow == table::kButtonRow || screen.tableColumn < 1 || screen.tableColumn > table::kColumnCount)
        return "Кнопка КОНЕЦ ВВОДА";
    const int column = table::signColumnOf(screen.tableColumn);
    const std::string shown(
        trimmed(readableSpan(display, table::screenRowOf(screen.tableRow), column, table::kCellWidth)));
    const std::string_view part = screen.tableRow == table::kValueRow ? "значение" : "погрешность";
    return std::string(kQuantities[static_cast<std::size_t>(screen.tableColumn - 1)]) + ", " + std::string(part) +
           ": " + (shown.empty() ? std::string("пусто") : spokenNumber(shown));
}

std::vector<std::string> resultLines(const display::Display& display) {
    std::vector<std::string> lines;
    for (int row = kFirstResultRow; row <= display::kTextRows; ++row) {
        std::string line(trimmed(readableSpan(display, row, 1, display::kTextColumns)));
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> changedRows(const display::Display& display, const std::vector<std::string>& lastRows) {
    const std::vector<std::string> rows = readableRows(display);
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool same = i < lastRows.size() && lastRows[i] == rows[i];
        // A row past the end of lastRows counts as changed, so an empty lastRows yields every row
        // with text. A row that has become blank is not told.
        if (!same && !rows[i].empty()) changed.emplace_back(trimmed(rows[i]));
    }
    return changed;
}

// Moving the menu highlight or the table cursor does not make a new screen; going from one picture
// to another does, even when the kind stays the same.
bool sameScreen(const app::ScreenNow& a, const app::ScreenNow& b) { return a.kind == b.kind && a.picture == b.picture; }

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        if (line.empty()) continue;
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace

std::vector<std::string> whatChanged(const app::ScreenNow& screen, const display::Display& display,
                                     const std::vector<std::string>& lastRows) {
    switch (screen.kind) {
    case ScreenKind::none:
        return {};
    case ScreenKind::menu:
        return {menuItem(screen, display)};
    case ScreenKind::tableEditor:
        return {tableCell(screen, display)};
    case ScreenKind::rangeQuestion:
    // Both kinds return all the lines below the legend, changed or not; announce is what keeps an
    // identical wait silent.
    case ScreenKind::result:
        return resultLines(display);
    default:
        return changedRows(display, lastRows);
    }
}

std::string Announcer::announce(const app::ScreenNow& screen, const display::Display& display) {
    // readableRows gives an entry even for a blank row, so lastRows_ is empty only before the
    // first announcement.
    const bool newScreen = lastRows_.empty() || !sameScreen(screen, lastScreen_);
    // This has to run before lastRows_ is overwritten, or the rows would be compared with
    // themselves and no change would be found.
    const std::string what = joined(whatChanged(screen, display, lastRows_));
    std::vector<std::string> rows = readableRows(display);
    // Words and rows are both compared. Moving between two empty cells changes the words but may
    // leave the rows alike, while a change elsewhere on the screen alters the rows and repeats the
    // same words.
    const bool unchanged = !newScreen && what == lastWhat_ && rows == lastRows_;
    lastRows_ = std::move(rows);
    lastScreen_ = screen;
    lastWhat_ = what;
    if (unchanged) return {};
    const std::string_view name = screenName(screen).name;
    return newScreen && !name.empty() ? joined({std::string(name), what}) : what;
}

}  // namespace host::access
