/*
 * Gathers what a screen reader needs at one wait for a key and writes it out as JSON. The reporter
 * looks up the screen's name, reads its rows and asks its announcer for the change since the last
 * wait. The announcer remembers the previous wait, so one reporter must see the waits in order;
 * the JSON functions keep no state.
 */
#include "host/access/access_report.h"

#include <array>

#include "host/access/screen_names.h"
#include "host/access/screen_words.h"

namespace host::access {

std::string jsonString(std::string_view utf8) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out = "\"";
    for (const char c : utf8) {
        // Where char is signed, the UTF-8 bytes of Cyrillic text are negative and would pass the
        // control-character test below without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string toJson(const AccessReport& report) {
    std::string rows;
    // Even an empty row adds its two quotes, so an empty string here means only that no row has
    // been written yet.
    for (const auto& row : report.rows) rows += (rows.empty() ? "" : ",") + jsonString(row);
    return "{\"rows\":[" + rows + "],\"announcement\":" + jsonString(report.announcement) +
           ",\"name\":" + jsonString(report.name) + ",\"description\":" + jsonString(report.description) +
           ",\"picture\":" + (report.picture ? "true" : "false") + "}";
}

namespace {

bool showsTable(app::ScreenKind kind) {
    return kind == app::ScreenKind::tableEditor || kind == app::ScreenKind::rangeQuestion ||
           kind == app::ScreenKind::result;
}

}  // namespace

AccessReport AccessReporter::atWait(const app::ScreenNow& screen, const display::Display& display) {
    const ScreenName name = screenName(screen);
    return {.rows = readerRows(display, showsTable(screen.kind)),
            .announcement = announcer_.announce(screen, display),
            .name = name.name,
            .description = name.description,
            .picture = isPicture(screen.kind)};
}

}  // namespace host::access
