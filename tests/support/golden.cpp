#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

void expectMatchesGolden(const std::string& suite, const std::string& name, const host::RgbImage& image) {
    const std::filesystem::path dir = std::filesystem::path(ST_TEST_SOURCE_DIR) / (suite + "_data") / "expected";
    const auto expectedPath = dir / (name + ".png");
    const auto actualPath = dir / (name + "-ACTUAL.png");
    std::string error;
    if (!std::filesystem::exists(expectedPath)) {
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(host::writePng(expectedPath.string(), image, error)) << error;
        ADD_FAILURE() << "no reference picture yet; wrote " << expectedPath
                      << " - look at it, and commit it if it is right";
        return;
    }
    host::RgbImage expected;
    ASSERT_TRUE(host::readPng(expectedPath.string(), expected, error)) << expectedPath << ": " << error;
    if (expected.width == image.width && expected.height == image.height && expected.rgb == image.rgb) {
        std::filesystem::remove(actualPath);
        return;
    }
    ASSERT_TRUE(host::writePng(actualPath.string(), image, error)) << error;
    ADD_FAILURE() << "the picture differs from " << expectedPath << "; see " << actualPath;
}

}  // namespace testing_support
