#include "host/realtime/window_geometry.h"

#include <algorithm>

namespace host {

namespace {

constexpr Size kSmallestOpening{640, 480};
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
// The share of the usable area that the opening window may take, in percent.
constexpr int kDesktopSharePercent = 90;

// The largest 4:3 size in whole steps of 4 x 3 within `area`.
Size largest4By3Within(Size area) {
    const int steps = std::max(0, std::min(area.width / kAspectWidth, area.height / kAspectHeight));
    return {kAspectWidth * steps, kAspectHeight * steps};
}

}  // namespace

Size defaultWindowSize(Size usableArea) {
    const Size share = largest4By3Within(
        {usableArea.width * kDesktopSharePercent / 100, usableArea.height * kDesktopSharePercent / 100});
    if (share.width >= kSmallestOpening.width) return share;
    const Size whole = largest4By3Within(usableArea);
    if (whole.width >= kSmallestOpening.width) return kSmallestOpening;
    // A desktop smaller than 640 x 480: as much of it as there is, or 640 x
    // 480 when it reports nothing usable.
    return whole.width > 0 ? whole : kSmallestOpening;
}

Rect pictureArea(Size drawable) {
    if (drawable.width <= 0 || drawable.height <= 0) return {};
    // Whole pixels, rounded to the nearest; the long side is the one that is cut.
    int width = drawable.width;
    int height = (width * kAspectHeight * 2 + kAspectWidth) / (kAspectWidth * 2);
    if (height > drawable.height) {
        height = drawable.height;
        width = (height * kAspectWidth * 2 + kAspectHeight) / (kAspectHeight * 2);
    }
    return {(drawable.width - width) / 2, (drawable.height - height) / 2, width, height};
}

Size integerScaledSize(Size screen, Size area) {
    const int xFactor = std::max(1, area.width / screen.width);
    const int yFactor = std::max(1, area.height / screen.height);
    return {screen.width * xFactor, screen.height * yFactor};
}

std::optional<TextCell> textCellAt(Rect picture, int x, int y) {
    constexpr int kScreenWidth = 640, kScreenHeight = 350, kCellWidth = 8, kCellHeight = 14;
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
    const long long dx = x - picture.x;
    const long long dy = y - picture.y;
    if (dx < 0 || dy < 0 || dx >= picture.width || dy >= picture.height) return std::nullopt;
    const auto screenX = static_cast<int>(dx * kScreenWidth / picture.width);
    const auto screenY = static_cast<int>(dy * kScreenHeight / picture.height);
    return TextCell{screenY / kCellHeight + 1, screenX / kCellWidth + 1};
}

}  // namespace host
