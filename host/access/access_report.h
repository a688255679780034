// What a back-end gives a screen reader at each wait for a key, as one JSON
// object for the page: the screen's rows as words, what changed since the
// last wait, the screen's name, and on a picture its description.
//   {"rows":["…",…],"announcement":"…","name":"…","description":"…","picture":true}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/screen_now.h"
#include "display/display.h"
#include "host/access/announcer.h"

namespace host::access {

struct AccessReport {
    std::vector<std::string> rows;
    std::string announcement;
    std::string_view name;
    std::string_view description;
    bool picture = false;
};

// The text as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);

std::string toJson(const AccessReport& report);

// The report of each wait in turn; the announcement tells what changed since
// the one before.
class AccessReporter {
public:
    AccessReport atWait(const app::ScreenNow& screen, const display::Display& display);

private:
    Announcer announcer_;
};

}  // namespace host::access
