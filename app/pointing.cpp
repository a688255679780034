// Which screen a point falls on is told from the display and the state:
// - the menu: text mode with the menu's frame on the screen; its items move
//   the highlight (menuHighlight) there and start it;
// - the table: text mode with the button's words on the screen; the status
//   line then tells whether a range question is asked, the result waits for
//   the space bar, or the editor runs (the cells and the button);
// - every other screen that waits (the title, the topic, the text
//   description, the seven pictures) waits for the space bar, and a point
//   anywhere is the space bar.
#include "app/pointing.h"

#include "app/main_menu.h"
#include "table/table_pointing.h"

namespace app {

std::vector<std::string> keysForPoint(const context::Program& program, int row, int column) {
    if (row < 1 || row > 25 || column < 1 || column > 80) return {};
    if (auto keys = menuKeysForPoint(program, row, column)) return *keys;
    if (auto keys = table::tableKeysForPoint(program, row, column)) return *keys;
    return {" "};
}

}  // namespace app
