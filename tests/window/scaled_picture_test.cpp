// The window's own smoothed picture of the screen: a change repaints only
// the part of it that the changed pixels reach, and that part is the same
// as a picture painted anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/pictures/picture_shape.h"
#include "host/pictures/png_image.h"
#include "host/window/scaled_picture.h"

namespace {

constexpr int kWidth = display::kScreenWidth;
constexpr int kHeight = display::kScreenHeight;
constexpr host::Rect kWholeScreen{0, 0, kWidth, kHeight};

// A screen of small blocks of every colour, so that most picture pixels
// are smoothed between two colours.
display::Framebuffer blocks() {
    display::Framebuffer screen{};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            screen[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>((x / 3 + y / 2 * 5) % 16);
    return screen;
}

host::ScaledPicture paintedAnew(const display::Framebuffer& screen, host::Size size) {
    host::ScaledPicture picture(size);
    picture.paint(screen, kWholeScreen, display::kPalette);
    return picture;
}

// The first pixel where the two pictures differ, as "x, y", or empty.
std::string firstDifference(const host::ScaledPicture& a, const host::ScaledPicture& b) {
    for (int y = 0; y < a.size().height; ++y)
        for (int x = 0; x < a.size().width; ++x)
            if (*a.pixelsAt(x, y) != *b.pixelsAt(x, y)) return std::to_string(x) + ", " + std::to_string(y);
    return {};
}

bool inside(const host::Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

TEST(ScaledPicture, AChangedPartPaintedOverTheOldPictureIsThePictureOfTheNewScreen) {
    const std::vector<host::Size> sizes = {{1152, 864}, {1280, 960}, {640, 480}, {700, 525}, {2560, 1920}, {400, 300}};
    const std::vector<host::Rect> changes = {{17, 33, 1, 1},
                                             {0, 0, 1, 1},
                                             {kWidth - 1, kHeight - 1, 1, 1},
                                             {0, 0, kWidth, 1},
                                             {0, kHeight - 1, kWidth, 1},
                                             {200, 100, 48, 28},
                                             kWholeScreen};
    const display::Framebuffer before = blocks();
    for (const auto& size : sizes)
        for (const auto& change : changes) {
            display::Framebuffer after = before;
            for (int y = change.y; y < change.y + change.height; ++y)
                for (int x = change.x; x < change.x + change.width; ++x)
                    after[static_cast<std::size_t>(y * kWidth + x)] ^= 0x0E;
            host::ScaledPicture picture = paintedAnew(before, size);
            const host::ScaledPicture old = picture;
            const host::Rect part = picture.paint(after, change, display::kPalette);
            const std::string where = std::to_string(size.width) + " x " + std::to_string(size.height) +
                                      ", change at " + std::to_string(change.x) + ", " + std::to_string(change.y);
            EXPECT_EQ(firstDifference(picture, paintedAnew(after, size)), "") << where;
            // Nothing outside the part was painted, and it is no larger
            // than the change's reach.
            EXPECT_EQ(part, picture.reachOf(change)) << where;
            for (int y = 0; y < size.height; y += 7)
                for (int x = 0; x < size.width; x += 3)
                    if (!inside(part, x, y)) {
                        ASSERT_EQ(*picture.pixelsAt(x, y), *old.pixelsAt(x, y)) << where;
                    }
        }
}

TEST(ScaledPicture, AChangeReachesTheNeighboursItIsSmoothedIntoAndNoFurther) {
    const host::ScaledPicture picture({1152, 864});
    // 640 columns to 1152: one screen column is under 1.8 picture columns,
    // smoothed into about one more on each side; 350 rows doubled to 700,
    // then to 864.
    const host::Rect one = picture.reachOf({320, 175, 1, 1});
    EXPECT_GE(one.width, 2);
    EXPECT_LE(one.width, 4);
    EXPECT_GE(one.height, 2);
    EXPECT_LE(one.height, 4);
    EXPECT_TRUE(inside(one, 576, 432));
    EXPECT_EQ(picture.reachOf(kWholeScreen), (host::Rect{0, 0, 1152, 864}));
    // The edges' pixels reach the picture's edges.
    const host::Rect corner = picture.reachOf({kWidth - 1, kHeight - 1, 1, 1});
    EXPECT_EQ(corner.x + corner.width, 1152);
    EXPECT_EQ(corner.y + corner.height, 864);
    EXPECT_EQ(picture.reachOf({0, 0, 0, 0}), host::Rect{});
}

TEST(ScaledPicture, IsThePictureThatFilesAt4By3ShowWithinARoundingStep) {
    const display::Framebuffer screen = blocks();
    const host::ScaledPicture window = paintedAnew(screen, host::kAspectPictureSize);
    const host::RgbImage file = host::screenPicture(screen, host::PictureShape::aspect, display::kPalette);
    int worst = 0;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x) {
            const std::uint32_t p = *window.pixelsAt(x, y);
            const auto* q = &file.rgb[static_cast<std::size_t>((y * file.width + x) * 3)];
            ASSERT_EQ(p >> 24, 0xFFu);
            worst = std::max({worst, std::abs(static_cast<int>((p >> 16) & 0xFF) - q[0]),
                              std::abs(static_cast<int>((p >> 8) & 0xFF) - q[1]),
                              std::abs(static_cast<int>(p & 0xFF) - q[2])});
        }
    EXPECT_LE(worst, 2);
}

TEST(ScaledPicture, WholeFactorsRepeatPixelsWithoutSmoothing) {
    // 1280 x 700 is the screen's columns and rows doubled exactly.
    const display::Framebuffer screen = blocks();
    const host::ScaledPicture picture = paintedAnew(screen, {1280, 700});
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1280; ++x) {
            const auto& c = display::kPalette[screen[static_cast<std::size_t>(y / 2 * kWidth + x / 2)]];
            const std::uint32_t expected = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
            ASSERT_EQ(*picture.pixelsAt(x, y), expected) << x << ", " << y;
        }
}

}  // namespace
