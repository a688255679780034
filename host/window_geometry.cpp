/*
 * Whole-number arithmetic that fits the screen into a window: a starting size, a centred 4:3
 * rectangle and an integer enlargement.
 */
#include "host/window_geometry.h"

#include <algorithm>

namespace host {

namespace {

constexpr Size kWindowUnit{640, 480};
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

}  // namespace

Size defaultWindowSize(Size usableArea) {
    // 1920x1080 gives min(3, 2) = 2, so 1280x960; an area under 640x480 still gets 1.
    const int factor =
        std::max(1, std::min(usableArea.width / kWindowUnit.width, usableArea.height / kWindowUnit.height));
    return {kWindowUnit.width * factor, kWindowUnit.height * factor};
}

Rect pictureArea(Size drawable) {
    if (drawable.width <= 0 || drawable.height <= 0) return {};
    // Whole pixels, rounded to the nearest; the long side is the one that is cut.
    int width = drawable.width;
    // Half the divisor is added to round: width 1001 gives 6010 / 8 = 751.
    int height = (width * kAspectHeight * 2 + kAspectWidth) / (kAspectWidth * 2);
    if (height > drawable.height) {
        height = drawable.height;
        width = (height * kAspectWidth * 2 + kAspectHeight) / (kAspectHeight * 2);
    }
    return {(drawable.width - width) / 2, (drawable.height - height) / 2, width, height};
}

Size integerScaledSize(Size screen, Size area) {
    // Each axis has its own factor: 640x350 in 1440x1080 gives 2 and 3, so 1280x1050.
    const int xFactor = std::max(1, area.width / screen.width);
    const int yFactor = std::max(1, area.height / screen.height);
    return {screen.width * xFactor, screen.height * yFactor};
}

}  // namespace host
