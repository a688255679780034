// Golden-image checks: a picture is compared with its reference under
// tests/<suite>_data/expected/NAME.png. A missing reference is written and the
// check fails until a person has looked at it and committed it; a mismatch
// writes NAME-ACTUAL.png beside the reference and fails, naming how many
// pixels differ and the first of them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/pictures/png_image.h"

namespace testing_support {

// "N pixels differ, the first at (x, y): expected #rrggbb (colour c), actual
// ...", or why the two pictures cannot be compared pixel by pixel.
std::string pictureDifferences(const host::RgbImage& expected, const host::RgbImage& actual);

// Reads the picture at `path` into `image`; a failed assertion says why it
// could not be read.
::testing::AssertionResult readPicture(const std::string& path, host::RgbImage& image);

void expectMatchesGolden(const std::string& suite, const std::string& name, const host::RgbImage& image);

}  // namespace testing_support
