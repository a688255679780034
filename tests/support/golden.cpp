/*
 * Checks a picture against a reference PNG and turns the outcome into GoogleTest failures.
 * expectMatchesGolden builds both file paths, loads the reference through readPicture and compares
 * sizes and bytes; on a mismatch pictureDifferences words the message, with colourName adding
 * palette numbers. The state between runs is on disk: a run that writes a reference changes what
 * the next run compares with.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "display/palette.h"

namespace testing_support {

namespace {

// "#rrggbb", with the colour's number when it is one of the sixteen.
std::string colourName(const std::uint8_t* rgb) {
    char text[32];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    std::string name = text;
    for (std::size_t i = 0; i < display::kPalette.size(); ++i) {
        const display::Rgb& c = display::kPalette[i];
        // The loop goes on after a match, so a colour that stood twice in the palette would get
        // both numbers.
        if (c.r == rgb[0] && c.g == rgb[1] && c.b == rgb[2]) name += " (colour " + std::to_string(i) + ")";
    }
    return name;
}

}  // namespace

std::string pictureDifferences(const host::RgbImage& expected, const host::RgbImage& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return "the picture is " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
               " pixels, the reference " + std::to_string(expected.width) + " x " + std::to_string(expected.height);
    std::size_t differing = 0;
    std::string first;
    // Testing both buffers keeps the three-byte reads inside the shorter one, even if its length
    // doesn't fit the stated width and height.
    for (std::size_t i = 0; i + 2 < actual.rgb.size() && i + 2 < expected.rgb.size(); i += 3) {
        if (std::equal(&actual.rgb[i], &actual.rgb[i] + 3, &expected.rgb[i])) continue;
        if (differing++ > 0) continue;
        // From byte offset to zero-based x and y: with a width of 10, i = 69 is pixel 23, shown as
        // (3, 2).
        const auto pixel = static_cast<int>(i / 3);
        first = "(" + std::to_string(pixel % actual.width) + ", " + std::to_string(pixel / actual.width) +
                "): expected " + colourName(&expected.rgb[i]) + ", actual " + colourName(&actual.rgb[i]);
    }
    if (differing == 0) return "no pixel differs";
    return std::to_string(differing) + (differing == 1 ? " pixel differs" : " pixels differ") + ", the first at " +
           first;
}

::testing::AssertionResult readPicture(const std::string& path, host::RgbImage& image) {
    auto read = host::readPng(path);
    if (!read) return ::testing::AssertionFailure() << read.failure().message;
    image = std::move(*read);
    return ::testing::AssertionSuccess();
}

void expectMatchesGolden(const std::string& suite, const std::string& name, const host::RgbImage& image) {
    const std::filesystem::path dir = std::filesystem::path(ST_TEST_SOURCE_DIR) / (suite + "_data") / "expected";
    const auto expectedPath = dir / (name + ".png");
    const auto actualPath = dir / (name + "-ACTUAL.png");
    if (!std::filesystem::exists(expectedPath)) {
        std::filesystem::create_directories(dir);
        const auto failure = host::writePng(expectedPath.string(), image);
        ASSERT_FALSE(failure) << failure->message;
        ADD_FAILURE() << "no reference picture yet; wrote " << expectedPath
                      << " - look at it, and commit it if it is right";
        return;
    }
    host::RgbImage expected;
    ASSERT_TRUE(readPicture(expectedPath.string(), expected));
    if (expected.width == image.width && expected.height == image.height && expected.rgb == image.rgb) {
        // Without this, the picture from an earlier mismatch would stay beside a reference that
        // now matches. Removing a file that doesn't exist is no error.
        std::filesystem::remove(actualPath);
        return;
    }
    const auto failure = host::writePng(actualPath.string(), image);
    ASSERT_FALSE(failure) << failure->message;
    ADD_FAILURE() << "the picture differs from " << expectedPath << ": " << pictureDifferences(expected, image)
                  << "; see " << actualPath;
}

}  // namespace testing_support
