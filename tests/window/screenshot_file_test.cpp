/*
 * Checks how a screenshot gets its file name and what reaches the disk. A fixed time goes into
 * both the naming and the saving, so the expected names can be written out in full. Saving twice
 * at that time must give two files, and the first is read back to show that it kept its own
 * picture. Saving into a folder that does not exist must return a failure with the path and the
 * reason.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/pictures/png_image.h"
#include "host/pictures/screenshot_file.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

namespace {

// std::tm counts years from 1900 and months from 0, so 124 and 2 come out as 202403 in the name;
// one-digit fields are padded, as 9:05:03 becomes 090503.
std::tm moment() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    return t;
}

TEST(ScreenshotFile, NamesCarryTheMomentAndANumberAfterTheFirst) {
    EXPECT_EQ(host::screenshotName(moment(), 1), "surface-tension-20240307-090503.png");
    EXPECT_EQ(host::screenshotName(moment(), 2), "surface-tension-20240307-090503-2.png");
    EXPECT_EQ(host::screenshotName(moment(), 12), "surface-tension-20240307-090503-12.png");
}

TEST(ScreenshotFile, ShotsInTheSameSecondNeverOverwrite) {
    const std::filesystem::path dir = testing_support::freshTempDir("shots");
    display::Framebuffer picture{};
    // The two pictures differ in their top left pixel alone, which tells later whose content the
    // first file holds.
    picture[0] = 14;
    const auto first = host::saveScreenshot(dir, moment(), picture, display::kPalette);
    picture[0] = 1;
    const auto second = host::saveScreenshot(dir, moment(), picture, display::kPalette);
    // Both results must hold a path before the lines below dereference them.
    ASSERT_TRUE(first) << first.failure().message;
    ASSERT_TRUE(second) << second.failure().message;
    EXPECT_EQ(first->filename(), "surface-tension-20240307-090503.png");
    EXPECT_EQ(second->filename(), "surface-tension-20240307-090503-2.png");

    host::RgbImage image;
    ASSERT_TRUE(testing_support::readPicture(first->string(), image));
    // As the window shows it: 4:3.
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 960);
    EXPECT_EQ(image.rgb[0], 0xFF);  // yellow, kept by the first file
    EXPECT_EQ(image.rgb[2], 0x55);
}

// The failure names the full path of the file that was tried, and the last check holds that saving
// does not create the folder.
TEST(ScreenshotFile, AFolderThatCannotBeWrittenIsReported) {
    const std::filesystem::path dir = std::filesystem::path(testing_support::freshTempDir("shots")) / "missing";
    const auto shot = host::saveScreenshot(dir, moment(), display::Framebuffer{}, display::kPalette);
    ASSERT_FALSE(shot);
    EXPECT_EQ(shot.failure().path, (dir / "surface-tension-20240307-090503.png").string());
    EXPECT_EQ(shot.failure().reason, "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
