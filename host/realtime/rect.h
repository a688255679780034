// The one size and rectangle of the host, in pixels: the window's picture
// area, a picture's size, a recording frame's part of the screen.
#pragma once

namespace host {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace host
