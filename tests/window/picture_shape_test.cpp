// The 4:3 pictures in files: whole-number enlargement first (crisp), then
// the smooth step to the final size.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "display/palette.h"
#include "host/pictures/picture_shape.h"

namespace {

using Pixel = std::array<std::uint8_t, 3>;

Pixel at(const host::RgbImage& image, int x, int y) {
    const auto* p = &image.rgb[static_cast<std::size_t>((y * image.width + x) * 3)];
    return {p[0], p[1], p[2]};
}

Pixel colour(int index) {
    const auto& c = display::kPalette[static_cast<std::size_t>(index)];
    return {c.r, c.g, c.b};
}

void paint(display::Framebuffer& framebuffer, int x, int y, std::uint8_t index) {
    framebuffer[static_cast<std::size_t>(y * display::kScreenWidth + x)] = index;
}

TEST(AspectImage, RawPicturesKeepTheScreensSizeAspectOnesAre1280By960) {
    const display::Framebuffer black{};
    const auto raw = host::screenPicture(black, host::PictureShape::raw, display::kPalette);
    EXPECT_EQ(raw.width, 640);
    EXPECT_EQ(raw.height, 350);
    const auto aspect = host::screenPicture(black, host::PictureShape::aspect, display::kPalette);
    EXPECT_EQ(aspect.width, 1280);
    EXPECT_EQ(aspect.height, 960);
    EXPECT_EQ(aspect.rgb.size(), 1280u * 960u * 3u);
}

TEST(AspectImage, ColumnsAreDoubledCrisplyAndRowsStretchedSmoothly) {
    display::Framebuffer framebuffer{};
    // One white column, and yellow above a black lower half.
    for (int y = 0; y < display::kScreenHeight; ++y) paint(framebuffer, 100, y, 15);
    for (int y = 0; y < 175; ++y)
        for (int x = 300; x < 640; ++x) paint(framebuffer, x, y, 14);
    const auto image = host::screenPicture(framebuffer, host::PictureShape::aspect, display::kPalette);

    // 640 to 1280 is exactly twice: the column is two whole white columns
    // with black beside them, nothing blurred.
    for (const int y : {0, 400, 959}) {
        EXPECT_EQ(at(image, 199, y), colour(0)) << y;
        EXPECT_EQ(at(image, 200, y), colour(15)) << y;
        EXPECT_EQ(at(image, 201, y), colour(15)) << y;
        EXPECT_EQ(at(image, 202, y), colour(0)) << y;
    }
    // Row 175 of 350 begins halfway down: pure colours on either side, a
    // blend of the two only across the edge.
    EXPECT_EQ(at(image, 900, 0), colour(14));
    EXPECT_EQ(at(image, 900, 476), colour(14));
    EXPECT_EQ(at(image, 900, 483), colour(0));
    EXPECT_EQ(at(image, 900, 959), colour(0));
    const Pixel edge = at(image, 900, 480);
    EXPECT_GT(edge[0], 0);
    EXPECT_LT(edge[0], colour(14)[0]);
}

TEST(AspectImage, OtherSizesAreSmoothedAllTheWayWhenNoWholeFactorFits) {
    display::Framebuffer framebuffer{};
    paint(framebuffer, 320, 175, 15);
    const auto raw = host::screenImage(framebuffer, display::kPalette);
    const auto image = host::aspectImage(raw, {800, 600});
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
    // The one white pixel is spread over its neighbours, none of them white.
    const Pixel middle = at(image, 400, 300);
    EXPECT_GT(middle[0], 0);
    EXPECT_EQ(at(image, 10, 10), colour(0));
    EXPECT_TRUE(host::aspectImage(raw, {0, 0}).rgb.empty());
}

}  // namespace
