// What a failing picture comparison says: how many pixels differ and where
// the first one is, with both colours.
#include <gtest/gtest.h>

#include "display/colours.h"
#include "display/machine.h"
#include "tests/support/golden.h"

namespace {

// Turns colour numbers into RGB through the palette, so the comparison, which gets only RGB, must
// look up the numbers it names in its message.
host::RgbImage pictureOf(const display::Display& d) { return host::screenImage(d.framebuffer(), display::kPalette); }

TEST(GoldenDifference, NamesTheCountAndTheFirstPixelWithBothColours) {
    display::Machine expected, actual;
    expected.display.setGraphicsMode();
    actual.display.setGraphicsMode();
    EXPECT_EQ(testing_support::pictureDifferences(pictureOf(expected.display), pictureOf(actual.display)),
              "no pixel differs");

    actual.display.fillBox(20, 5, 29, 6, display::colour::yellow);  // 10 x 2
    // One more pixel beside the box's 20. It lies further left but in a lower row, and the first
    // difference is sought row by row, so (20, 5) stays first.
    actual.display.plot(3, 7, display::colour::white);
    EXPECT_EQ(testing_support::pictureDifferences(pictureOf(expected.display), pictureOf(actual.display)),
              "21 pixels differ, the first at (20, 5): expected #000000 (colour 0), actual #ffff55 (colour 14)");
}

// Unequal sizes are reported alone, the actual one first. An RGB value outside the palette, such
// as 090807, is named without a colour number.
TEST(GoldenDifference, PicturesOfOtherSizesAreNotComparedPixelByPixel) {
    const host::RgbImage small{2, 1, {0, 0, 0, 1, 2, 3}};
    const host::RgbImage wide{3, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(testing_support::pictureDifferences(small, wide), "the picture is 3 x 1 pixels, the reference 2 x 1");
    EXPECT_EQ(testing_support::pictureDifferences(wide, {3, 1, {0, 0, 0, 0, 0, 0, 9, 8, 7}}),
              "1 pixel differs, the first at (2, 0): expected #000000 (colour 0), actual #090807");
}

}  // namespace
