// The seven pictures against their reference images.
//
// To make the references anew after a deliberate change of a picture:
//     rm tests/scenes_data/expected/picture-*.png && build/scenes_tests --gtest_filter='ScenePictures.*'
// (the run fails while it writes them); look at each one, then commit them.
#include <gtest/gtest.h>

#include "host/pictures/png_image.h"
#include "tests/scenes/scene_runs.h"
#include "tests/support/golden.h"

namespace {

using namespace scene_tests;

TEST(ScenePictures, MatchTheirReferences) {
    const auto dir = testing_support::freshTempDir("shots");
    testing_support::runScript(testing_support::kPastTitle + kWholeDescription, dir);
    for (int picture = 1; picture <= kPictures; ++picture) {
        host::RgbImage image;
        ASSERT_TRUE(testing_support::readPicture(shotPath(dir, pictureShot(picture)), image));
        testing_support::expectMatchesGolden("scenes", "picture-" + std::to_string(picture), image);
    }
}

}  // namespace
