// Drawing operations of the graphics mode: points, lines, boxes, circles and
// arcs, flood fills and pixel blocks, and the logical window mapping.
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/argument_checks.h"
#include "display/display.h"
#include "display/pixel_spans.h"
#include "display/rounding.h"

namespace display {

// The window mapping rounds the exact product of the offset and the double
// scale factor, so that the scale factors decide the halves (175 -> 319,
// 100 -> 175). The offset of a float from the window's corner is exact in
// double for every coordinate the program draws at (its corner is 0, 0).
int Display::mapX(float x) const {
    // Without a window the coordinate is already a pixel, so it is only rounded; mapY and
    // mapRadius follow the same rule.
    if (!window_) return toWhole(x);
    return toWholeProduct(static_cast<double>(x) - window_->x1, window_->xScale);
}

int Display::mapY(float y) const {
    if (!window_) return toWhole(y);
    return toWholeProduct(static_cast<double>(y) - window_->y1, window_->yScale);
}

// A radius is a length, so no corner is subtracted, and under a window it scales by xScale alone:
// the result counts horizontal pixels.
int Display::mapRadius(float r) const {
    if (!window_) return toWhole(r);
    return toWholeProduct(r, window_->xScale);
}

// storePixel answers 0 for a point off the screen, so clipped pixels raise neither counter.
void Display::setPixel(int x, int y, int colour) {
    const int stored = storePixel(x, y, colour);
    pixelsTouched_ += stored;
    bytesStored_ += stored;
}

// Both ends are included and may come in either order: 650 to -5 is swapped, then clipped to
// 0..639, which stores 640 pixels.
void Display::hLine(int x1, int x2, int y, int colour) {
    if (y < 0 || y >= kScreenHeight) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenWidth - 1);
    // A span wholly beside the screen comes out of the clipping reversed (700..710 becomes
    // 700..639). Leaving here keeps the length positive and the index inside row y.
    if (x1 > x2) return;
    fillSpan(&pixels_[static_cast<std::size_t>(y * kScreenWidth + x1)], x2 - x1 + 1,
             static_cast<std::uint8_t>(colour & 15));
    pixelsTouched_ += x2 - x1 + 1;
    bytesStored_ += x2 - x1 + 1;
}

void Display::rawLine(int x1, int y1, int x2, int y2, int colour) {
    if (y1 == y2) return hLine(x1, x2, y1, colour);
    // Bresenham, both end points included.
    const int dx = std::abs(x2 - x1);
    // dy is kept negative so that one error term balances both axes. From (0,0) to (4,2), dx = 4,
    // dy = -2 and error starts at 2; the loop paints (0,0), (1,1), (2,1), (3,2), (4,2).
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    // The pixels are counted once the line is drawn: a count kept in the
    // display would be stored again after each pixel (a byte may alias it).
    int stored = 0;
    for (;;) {
        stored += storePixel(x1, y1, colour);
        // The end is tested after painting and before stepping, which is what includes the last
        // point.
        if (x1 == x2 && y1 == y2) break;
        // Taken once before either step, so both tests judge the same error; when both hold, the
        // line moves diagonally.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y1 += sy;
        }
    }
    pixelsTouched_ += stored;
    bytesStored_ += stored;
}

void Display::checkDrawing(const char* operation, std::optional<int> colour) const {
    // An absent colour passes the check below; colourOr later replaces it with the current
    // foreground.
    checkArgument(mode_ == Mode::graphics, operation, "graphics mode only");
    checkArgument(!colour || (*colour >= 0 && *colour <= 15), operation, "colour 0 to 15");
}

void Display::plot(float x, float y, std::optional<int> colour) {
    checkDrawing("plot", colour);
    // A point costs a flat fee. setPixel still raises pixelsTouched_, but chargedDrawing charges
    // only the difference over its own work, so these pixels are not billed to a later operation.
    charge(kCosts.plotCall);
    setPixel(mapX(x), mapY(y), colourOr(colour));
}

void Display::drawLine(float x1, float y1, float x2, float y2, std::optional<int> colour) {
    checkDrawing("drawLine", colour);
    chargedDrawing([&] { rawLine(mapX(x1), mapY(y1), mapX(x2), mapY(y2), colourOr(colour)); });
}

void Display::drawBox(float x1, float y1, float x2, float y2, std::optional<int> colour) {
    checkDrawing("drawBox", colour);
    chargedDrawing([&] {
        const int c = colourOr(colour);
        const int left = mapX(x1), top = mapY(y1), right = mapX(x2), bottom = mapY(y2);
        // The four sides share their corners, which are painted and counted twice: a box from
        // (0,0) to (9,4) counts 2 * 10 + 2 * 5 = 30 pixels, though it covers 26.
        hLine(left, right, top, c);
        hLine(left, right, bottom, c);
        rawLine(left, top, left, bottom, c);
        rawLine(right, top, right, bottom, c);
    });
}

void Display::fillBox(float x1, float y1, float x2, float y2, std::optional<int> colour) {
    checkDrawing("fillBox", colour);
    chargedDrawing([&] {
        const int c = colourOr(colour);
        int top = mapY(y1), bottom = mapY(y2);
        // Only the rows need sorting, for the loop below; hLine sorts left and right itself.
        if (top > bottom) std::swap(top, bottom);
        const int left = mapX(x1), right = mapX(x2);
        // Rows are clipped before the loop, so a box reaching far off the screen costs no empty
        // passes.
        for (int y = std::max(top, 0); y <= std::min(bottom, kScreenHeight - 1); ++y) hLine(left, right, y, c);
    });
}

void Display::floodFill(float x, float y, int fillColour, std::optional<int> borderColour) {
    checkDrawing("floodFill", fillColour);
    checkDrawing("floodFill", borderColour);
    chargedDrawing([&] {
        const int seedX = mapX(x);
        const int seedY = mapY(y);
        const int fill = fillColour & 15;
        // With no border given, the fill colour is its own border, so the fill stops at pixels
        // that already have it.
        const int border = borderColour ? (*borderColour & 15) : fill;
        // Must come before pixel(), which does not check its range. Returning from the work still
        // charges the call itself.
        if (seedX < 0 || seedY < 0 || seedX >= kScreenWidth || seedY >= kScreenHeight) return;
        // fillFrom searches outwards from the seed and relies on the seed not being of the border
        // colour.
        if (pixel(seedX, seedY) == border) return;
        fillFrom(seedX, seedY, static_cast<std::uint8_t>(fill), static_cast<std::uint8_t>(border));
    });
}

void Display::captureBlock(float x1, float y1, float x2, float y2, PixelBlock& store) {
    checkDrawing("captureBlock", {});
    int left = mapX(x1), top = mapY(y1), right = mapX(x2), bottom = mapY(y2);
    // The corners may be any two opposite ones; sorting them makes width and height positive.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    checkArgument(left >= 0 && top >= 0 && right < kScreenWidth && bottom < kScreenHeight, "captureBlock",
                  "the rectangle lies on the screen");
    // Capacity is measured in the packed plane format, not in the bytes held here: 10 x 5 pixels
    // need 4 + 4 * 2 * 5 = 44 bytes, while the vector below takes 50.
    checkArgument(PixelBlock::bytesNeeded(right - left + 1, bottom - top + 1) <= store.capacity(), "captureBlock",
                  "the store is large enough for the rectangle");
    chargedDrawing([&] {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, kScreenWidth - 1);
        bottom = std::min(bottom, kScreenHeight - 1);
        if (left > right || top > bottom) return;
        const int width = right - left + 1;
        const int height = bottom - top + 1;
        // A rectangle larger than the store is not captured.
        if (PixelBlock::bytesNeeded(width, height) > store.capacity()) return;
        std::vector<std::uint8_t> data(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            // Source rows lie kScreenWidth bytes apart, but the copy is packed at `width` bytes a
            // row, the spacing PixelBlock::row expects.
            const auto* source = &pixels_[static_cast<std::size_t>((top + y) * kScreenWidth + left)];
            std::copy_n(source, width, data.begin() + static_cast<std::ptrdiff_t>(y * width));
        }
        store.assign(width, height, std::move(data));
        pixelsTouched_ += width * height;  // read, not written: the same work
    });
}

// Putting the same block twice at one place restores what was there: colour 14 over 1 gives 15,
// and 14 over 15 gives 1 again.
void Display::putBlock(float x, float y, const PixelBlock& store) {
    checkDrawing("putBlock", {});
    const int left = mapX(x);
    const int top = mapY(y);
    // The sums are one past the last pixel, hence <=: a block 10 wide fits at left = 630.
    checkArgument(left >= 0 && top >= 0 && left + store.width() <= kScreenWidth &&
                      top + store.height() <= kScreenHeight,
                  "putBlock", "the whole block lies on the screen");
    chargedDrawing([&] {
        // The part of the block on the screen, clipped once.
        const int firstRow = std::max(0, -top);
        const int endRow = std::min(store.height(), kScreenHeight - top);
        const int firstColumn = std::max(0, -left);
        const int endColumn = std::min(store.width(), kScreenWidth - left);
        // A store that holds no block has width and height 0 and leaves here, before a row pointer
        // is formed.
        if (firstRow >= endRow || firstColumn >= endColumn) return;
        const int width = endColumn - firstColumn;
        for (int by = firstRow; by < endRow; ++by) {
            const std::uint8_t* source = store.row(by) + firstColumn;
            std::uint8_t* target = &pixels_[static_cast<std::size_t>((top + by) * kScreenWidth + left + firstColumn)];
            xorSpan(target, source, width);
        }
        const std::int64_t stored = static_cast<std::int64_t>(width) * (endRow - firstRow);
        pixelsTouched_ += stored;
        bytesStored_ += stored;
    });
}

}  // namespace display
