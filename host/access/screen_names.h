// What each screen is called, for the page's picture and for a screen reader,
// and, for the screens that are pictures, what they show: the words on them
// are in the screen's text, the drawing is told here.
#pragma once

#include <string_view>

#include "app/screen_now.h"

namespace host::access {

struct ScreenName {
    std::string_view name;         // short, Russian, UTF-8: "Меню"
    std::string_view description;  // what a picture shows; empty on a screen of text
};

// Nothing (empty name) before the program has drawn a screen.
ScreenName screenName(const app::ScreenNow& screen);

// Whether the screen is a picture (the title, the graphic description's
// pictures, the closing picture) rather than text.
bool isPicture(app::ScreenKind kind);

}  // namespace host::access
