// Frames that leave their unchanged pixels transparent: read back with
// giflib, every frame shows the screen it was taken of, whatever part of its
// rectangle changed and whichever colour the transparent one is; and the
// byte count the recording chooses by is the one giflib writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/palette.h"
#include "host/recording/gif_encoder.h"
#include "host/recording/lzw_size.h"
#include "host/recording/screen_recording.h"
#include "tests/recording/gif_reader.h"
#include "tests/support/headless_run.h"

namespace {

using display::Framebuffer;
using display::kScreenHeight;
using display::kScreenWidth;
using recording_tests::Animation;
using Screens = std::vector<std::unique_ptr<Framebuffer>>;

std::size_t at(int x, int y) { return static_cast<std::size_t>(y * kScreenWidth + x); }

void fillRect(Framebuffer& screen, int x0, int y0, int width, int height, std::uint8_t colour) {
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) screen[at(x, y)] = colour;
}

// A screen with something in every colour: sixteen bands of stripes.
std::unique_ptr<Framebuffer> stripedScreen() {
    auto screen = std::make_unique<Framebuffer>();
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            (*screen)[at(x, y)] = static_cast<std::uint8_t>((x / 40 + (y % 7 == 0 ? 3 : 0)) % 16);
    return screen;
}

std::unique_ptr<Framebuffer> copyOf(const Framebuffer& screen) { return std::make_unique<Framebuffer>(screen); }

// The recording finished at `endNs` with `last` on the screen, read back.
Animation readBack(host::ScreenRecording& recording, std::int64_t endNs, const Framebuffer& last) {
    const auto file = recording.finish(endNs, last);
    EXPECT_TRUE(file) << file.failure().message;
    if (!file) return {};
    const std::string path =
        testing_support::freshTempDir("unchanged-pixels-" + std::to_string(::getpid())) + "/run.gif";
    std::ofstream(path, std::ios::binary) << *file;
    return recording_tests::readGif(path);
}

// The screens one after the other, a second apart, each a wait for a key,
// recorded and read back.
Animation recordingOf(const Screens& screens, host::RecordingShape shape = {}) {
    host::ScreenRecording recording(shape, display::kPalette);
    recording.begin(0, *screens.front());
    for (std::size_t i = 1; i < screens.size(); ++i)
        recording.keyWait(static_cast<std::int64_t>(i) * 1'000'000'000, *screens[i]);
    return readBack(recording, static_cast<std::int64_t>(screens.size()) * 1'000'000'000, *screens.back());
}

// Every frame's picture is its screen at the recording's shape.
void expectFramesShowTheScreens(const Animation& animation, const Screens& screens, host::RecordingShape shape = {}) {
    ASSERT_EQ(animation.error, "");
    ASSERT_EQ(animation.frames.size(), screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const auto& picture = animation.frames[i].picture;
        int wrong = 0;
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) {
                const int sx = x * kScreenWidth / shape.width(), sy = y * kScreenHeight / shape.height();
                wrong += picture[static_cast<std::size_t>(y * shape.width() + x)] != (*screens[i])[at(sx, sy)];
            }
        EXPECT_EQ(wrong, 0) << "frame " << i << ": pixels unlike its screen";
    }
}

TEST(UnchangedPixels, AFrameWhoseEveryPixelChangedPaintsThemAll) {
    Screens screens;
    screens.push_back(stripedScreen());
    screens.push_back(copyOf(*screens.back()));
    fillRect(*screens.back(), 100, 50, 200, 100, 15);  // over stripes of colours 2 to 10
    const auto animation = recordingOf(screens);
    expectFramesShowTheScreens(animation, screens);
    ASSERT_EQ(animation.frames.size(), 2u);
    const auto& whole = animation.frames[1];
    EXPECT_EQ(whole.width * whole.height, 200 * 100);
    EXPECT_EQ(whole.transparentColour, -1) << "a frame with nothing unchanged has no transparent colour";
}

TEST(UnchangedPixels, AFrameThatChangesItsCornersOnlyLeavesTheRestAsItWas) {
    Screens screens;
    screens.push_back(stripedScreen());
    screens.push_back(copyOf(*screens.back()));
    auto& corners = *screens.back();
    corners[at(20, 10)] ^= 1;
    corners[at(619, 339)] ^= 1;
    const auto animation = recordingOf(screens);
    expectFramesShowTheScreens(animation, screens);
    ASSERT_EQ(animation.frames.size(), 2u);
    const auto& frame = animation.frames[1];
    EXPECT_EQ(frame.x, 20);
    EXPECT_EQ(frame.y, 10);
    EXPECT_EQ(frame.width * frame.height, 600 * 330);
    // Two pixels paint; the stripes between them are left as they were.
    EXPECT_NE(frame.transparentColour, -1);
    EXPECT_EQ(frame.transparentPixels, 600 * 330 - 2);
}

TEST(UnchangedPixels, AFrameOfOnePixelStaysCorrect) {
    Screens screens;
    screens.push_back(stripedScreen());
    for (const auto& [x, y] : {std::pair{639, 349}, std::pair{0, 0}}) {
        screens.push_back(copyOf(*screens.back()));
        (*screens.back())[at(x, y)] ^= 1;
    }
    const auto animation = recordingOf(screens);
    expectFramesShowTheScreens(animation, screens);
    ASSERT_EQ(animation.frames.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(animation.frames[i].width * animation.frames[i].height, 1);
}

// A screen shown for less than a hundredth of a second is left out; when the
// one after it is the screen before it again, that frame changes nothing.
TEST(UnchangedPixels, AFrameThatChangesNothingStaysCorrect) {
    const auto before = stripedScreen();
    auto flash = copyOf(*before);
    fillRect(*flash, 10, 10, 300, 200, 15);
    host::ScreenRecording recording({}, display::kPalette);
    recording.begin(0, *before);
    recording.keyWait(1'000'000'000, *flash);
    recording.keyWait(1'001'000'000, *before);
    const auto animation = readBack(recording, 2'000'000'000, *before);
    ASSERT_EQ(animation.error, "");
    ASSERT_EQ(animation.frames.size(), 2u);
    EXPECT_EQ(animation.frames[1].width * animation.frames[1].height, 1);
    for (const auto& frame : animation.frames)
        EXPECT_TRUE(frame.picture == std::vector<std::uint8_t>(before->begin(), before->end()));
}

// Where the pixels left as they were lie at random in a regular picture,
// transparent ones would only break its pattern: the frame paints them all.
TEST(UnchangedPixels, AFrameIsLeftWholeWhenThatIsSmaller) {
    Screens screens;
    screens.push_back(std::make_unique<Framebuffer>());
    std::mt19937 random(5);
    for (auto& pixel : *screens.back()) pixel = static_cast<std::uint8_t>(random() % 2);
    screens.push_back(copyOf(*screens.back()));
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) (*screens.back())[at(x, y)] = static_cast<std::uint8_t>(x % 2);
    const auto animation = recordingOf(screens);
    expectFramesShowTheScreens(animation, screens);
    ASSERT_EQ(animation.frames.size(), 2u);
    EXPECT_EQ(animation.frames[1].transparentColour, -1);
}

struct ColourCase {
    const char* name;
    std::vector<std::uint8_t> painted;  // what the frame paints, in turn
    std::vector<std::uint8_t> left;     // the noise it leaves as it was
    bool transparent;                   // whether a colour is free to be the transparent one
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class TransparentColour : public ::testing::TestWithParam<ColourCase> {};

// The frame paints a few scattered pixels over noise that it leaves as it
// was: the noise compresses far better as one transparent colour.
TEST_P(TransparentColour, IsNoneThatTheFramePaints) {
    const auto& c = GetParam();
    Screens screens;
    screens.push_back(std::make_unique<Framebuffer>());
    std::mt19937 random(3);
    for (auto& pixel : *screens.back()) pixel = c.left[random() % c.left.size()];
    screens.push_back(copyOf(*screens.back()));
    auto& painted = *screens.back();
    std::vector<bool> paints(16, false);
    std::size_t turn = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 400; ++x) {
            if ((x * 7 + y * 3) % 11 != 0) continue;
            const auto colour = c.painted[turn++ % c.painted.size()];
            if (colour != painted[at(x, y)]) paints[colour] = true;
            painted[at(x, y)] = colour;
        }
    const auto animation = recordingOf(screens);
    expectFramesShowTheScreens(animation, screens);
    ASSERT_EQ(animation.frames.size(), 2u);
    const int transparent = animation.frames[1].transparentColour;
    if (!c.transparent) {
        EXPECT_EQ(transparent, -1);
        return;
    }
    ASSERT_NE(transparent, -1) << "the noise was painted again";
    EXPECT_FALSE(paints[static_cast<std::size_t>(transparent)]) << "transparent " << transparent;
    EXPECT_GT(animation.frames[1].transparentPixels, 300 * 100 * 8 / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, TransparentColour,
    ::testing::Values(
        // Colour 0, the first one free, is a colour of the noise too.
        ColourCase{"a_colour_left_is_the_first_free", {1, 2, 3}, {0, 4}, true},
        // The frame paints 0: the transparent colour must be another.
        ColourCase{"frame_paints_colour_0", {0, 1, 2, 3, 4}, {5, 7}, true},
        // Only 15 is free, and the noise has it.
        ColourCase{"only_the_last_is_free", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {15, 3}, true},
        // Every colour painted somewhere: none can be the transparent one.
        ColourCase{"every_colour_painted", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {5, 9}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(UnchangedPixels, AFrameWhoseChangedPixelsHaveEveryColourPaintsThemAll) {
    Screens screens;
    screens.push_back(std::make_unique<Framebuffer>());
    screens.push_back(copyOf(*screens.back()));
    for (int x = 0; x < 64; ++x) (*screens.back())[at(x * 10, 100)] = static_cast<std::uint8_t>(x % 15 + 1);
    (*screens.back())[at(5, 100)] = 0;  // black over black: unchanged
    (*screens.back())[at(6, 100)] = 3;
    screens.push_back(copyOf(*screens.back()));
    for (int x = 0; x < 64; ++x) (*screens.back())[at(x * 10, 100)] = static_cast<std::uint8_t>(x % 16);
    const auto animation = recordingOf(screens);
    expectFramesShowTheScreens(animation, screens);
    ASSERT_EQ(animation.frames.size(), 3u);
    EXPECT_EQ(animation.frames[2].transparentColour, -1) << "no colour is free to be the transparent one";
}

struct ShapeCase {
    const char* name;
    host::RecordingShape shape;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class UnchangedPixelsShapes : public ::testing::TestWithParam<ShapeCase> {};

// Enlarged, and with rows repeated unevenly at 4:3, a frame's unchanged
// pixels are still the ones the screen did not change.
TEST_P(UnchangedPixelsShapes, EveryFrameShowsItsScreen) {
    const auto shape = GetParam().shape;
    Screens screens;
    screens.push_back(stripedScreen());
    std::mt19937 random(7);
    for (int step = 0; step < 4; ++step) {
        screens.push_back(copyOf(*screens.back()));
        auto& screen = *screens.back();
        // Letters typed into a line: a few scattered pixels in a band.
        for (int i = 0; i < 300; ++i)
            screen[at(static_cast<int>(random() % 400) + 100, static_cast<int>(random() % 40) + 60 * step)] =
                static_cast<std::uint8_t>(random() % 16);
    }
    expectFramesShowTheScreens(recordingOf(screens, shape), screens, shape);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnchangedPixelsShapes,
                         ::testing::Values(ShapeCase{"plain", {1, false}}, ShapeCase{"double", {2, false}},
                                           ShapeCase{"aspect", {1, true}}, ShapeCase{"aspect_triple", {3, true}}),
                         [](const auto& test) { return std::string(test.param.name); });

// The file of one frame, less the file of one pixel: their image data's
// difference, as giflib writes it.
std::size_t fileBytes(int width, int height, const std::vector<std::uint8_t>& colours) {
    host::GifEncoder encoder(width, height, display::kPalette);
    host::GifFrame frame{{0, 0, width, height}, colours, 1};
    EXPECT_EQ(encoder.addFrame(frame), std::nullopt);
    const auto file = encoder.finish();
    EXPECT_TRUE(file);
    return file ? file->size() : 0;
}

struct DataCase {
    const char* name;
    int width, height;
    std::uint8_t (*colourAt)(int x, int y);
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class LzwSizeOf : public ::testing::TestWithParam<DataCase> {};

TEST_P(LzwSizeOf, IsWhatGiflibWrites) {
    const auto& c = GetParam();
    std::vector<std::uint8_t> colours;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) colours.push_back(c.colourAt(x, y));
    host::LzwSize lzw;
    const std::vector<std::uint8_t> onePixel{0};
    const auto counted =
        static_cast<long long>(lzw.imageDataBytes(colours)) - static_cast<long long>(lzw.imageDataBytes(onePixel));
    const auto written = static_cast<long long>(fileBytes(c.width, c.height, colours)) -
                         static_cast<long long>(fileBytes(1, 1, onePixel));
    EXPECT_EQ(counted, written);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LzwSizeOf,
    ::testing::Values(DataCase{"two_pixels", 2, 1, [](int x, int) { return static_cast<std::uint8_t>(x * 5); }},
                      // Long runs: the codes grow to 12 bits slowly.
                      DataCase{"one_colour", 640, 350, [](int, int) { return std::uint8_t{3}; }},
                      // Every pair of colours new: the dictionary fills and is cleared many times.
                      DataCase{"noise", 640, 350,
                               [](int x, int y) {
    auto n = static_cast<unsigned>(x * 7919 + y * 104729);
    n = (n ^ (n >> 13)) * 2654435761u;
    return static_cast<std::uint8_t>(n >> 28);
                               }},
                      DataCase{"stripes", 333, 77,
                               [](int x, int y) { return static_cast<std::uint8_t>((x / 3 + y) % 16); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
