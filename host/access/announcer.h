// What changed at a wait for a key, told once for a polite live region: the
// highlighted item on the menu, the cell under the table's cursor and its
// value, the status and result lines on the table's question and result, and
// on every other screen the rows that changed since the last announcement.
// When the screen shown is another than at the last announcement, its name
// comes first.
#pragma once

#include <string>
#include <vector>

#include "app/screen_now.h"
#include "display/display.h"

namespace host::access {

class Announcer {
public:
    // The announcement for this wait (its lines joined by newlines); empty
    // when nothing changed since the last one.
    std::string announce(const app::ScreenNow& screen, const display::Display& display);

private:
    std::vector<std::string> lastRows_;
    app::ScreenNow lastScreen_;
    std::string lastWhat_;
};

// The parts of an announcement before the name is put in front: what the
// screen's kind tells at this wait. `lastRows` are the rows at the last
// announcement (empty before the first).
std::vector<std::string> whatChanged(const app::ScreenNow& screen, const display::Display& display,
                                     const std::vector<std::string>& lastRows);

}  // namespace host::access
