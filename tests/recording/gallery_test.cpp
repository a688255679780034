// The committed gallery is what docs/make-gallery.sh makes: the same files,
// every picture pixel for pixel, every recording frame for frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "host/pictures/png_image.h"
#include "tests/recording/gif_reader.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the gallery script into a fresh temporary folder and holds the result against the committed
// folder, first by the sets of file names, then by each file's decoded contents. Pixels and frames
// are compared rather than bytes, so a difference in compression alone does not fail. The names
// come back in a sorted set, so the order in which the file system lists them does not matter.
// Whatever is not a .png is read as a GIF.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(Gallery, IsWhatTheCommandMakes) {
    const fs::path root = fs::path(ST_TEST_SOURCE_DIR).parent_path();
    const fs::path committed = root / "docs/gallery";
    const std::string made = testing_support::freshTempDir("gallery");
    // The quotes keep a path with spaces one shell word. Only standard output is dropped, so the
    // script's errors still reach the test log.
    const std::string command =
        "'" + (root / "docs/make-gallery.sh").string() + "' '" + ST_PROGRAM + "' '" + made + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto names = filesIn(committed);
    // This must hold before the loop, which opens each committed name in both folders.
    ASSERT_EQ(filesIn(made), names) << "docs/make-gallery.sh makes other files than docs/gallery/ holds";
    for (const auto& name : names) {
        const auto ours = (committed / name).string(), theirs = (fs::path(made) / name).string();
        if (fs::path(name).extension() == ".png") {
            host::RgbImage expected, actual;
            ASSERT_TRUE(testing_support::readPicture(ours, expected));
            ASSERT_TRUE(testing_support::readPicture(theirs, actual));
            EXPECT_EQ(expected.width, actual.width) << name;
            EXPECT_EQ(expected.height, actual.height) << name;
            EXPECT_TRUE(expected.rgb == actual.rgb) << name << " differs from the command's";
        } else {
            const auto expected = recording_tests::readGif(ours), actual = recording_tests::readGif(theirs);
            ASSERT_EQ(expected.error, "") << name;
            ASSERT_EQ(actual.error, "") << name;
            // Fatal, because the loop below indexes both lists with the same i.
            ASSERT_EQ(expected.frames.size(), actual.frames.size()) << name;
            for (std::size_t i = 0; i < expected.frames.size(); ++i) {
                EXPECT_EQ(expected.frames[i].delayCs, actual.frames[i].delayCs) << name << " frame " << i;
                EXPECT_TRUE(expected.frames[i].picture == actual.frames[i].picture) << name << " frame " << i;
            }
        }
    }
}

// Every screen of the gallery is the 4:3 picture the window shows.
TEST(Gallery, PicturesAreFourByThree) {
    const fs::path committed = fs::path(ST_TEST_SOURCE_DIR).parent_path() / "docs/gallery";
    int pictures = 0;
    for (const auto& name : filesIn(committed)) {
        host::RgbImage image;
        if (fs::path(name).extension() == ".png") {
            ASSERT_TRUE(testing_support::readPicture((committed / name).string(), image));
            // Cross-multiplied so that no division rounds: 640x480 gives 1920 on both sides,
            // 641x480 gives 1923 against 1920.
            EXPECT_EQ(image.width * 3, image.height * 4) << name;
            ++pictures;
        } else {
            const auto animation = recording_tests::readGif((committed / name).string());
            EXPECT_EQ(animation.width * 3, animation.height * 4) << name;
        }
    }
    // Without the count an empty folder would pass. Adding or removing a .png means changing it.
    EXPECT_EQ(pictures, 16);
}

}  // namespace
