// Where the 640 x 350 picture goes in the window. The 640 x 350 mode filled
// a 4:3 monitor, so its pixels were 1 : 1.37 and the picture is shown at 4:3,
// centred, with black bars where the window has another shape. To stay crisp
// it is first enlarged by whole numbers of pixels (each row and column the
// same number of times) and only the remainder is scaled smoothly.
#pragma once

#include <optional>

#include "host/realtime/rect.h"

namespace host {

// The opening size of the window: the largest 4:3 size (in steps of 4 x 3
// pixels) within 90 % of the desktop's usable area; at least 640 x 480 where
// the usable area holds that, else all of the area it allows at 4:3.
Size defaultWindowSize(Size usableArea);

// The largest 4:3 rectangle that fits the drawable area, centred in it.
Rect pictureArea(Size drawable);

// The size of the whole-number enlargement of the screen for a picture area:
// 640 and 350 each times the largest whole factor that does not exceed the
// area (at least 1).
Size integerScaledSize(Size screen, Size area);

// A text cell of the 80 x 25 grid: row 1 to 25, column 1 to 80.
struct TextCell {
    int row = 0;
    int column = 0;
    bool operator==(const TextCell&) const = default;
};

// The text cell under a point of the window's drawable area (in its pixels),
// through the picture's place there: the point on the 640 x 350 screen, whose
// cells are 8 x 14 pixels. Nothing on the black bars.
std::optional<TextCell> textCellAt(Rect picture, int x, int y);

}  // namespace host
