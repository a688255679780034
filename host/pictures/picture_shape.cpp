/*
 * Makes the RGB picture of the screen, either pixel for pixel or stretched to a given shape.
 * Stretching takes two steps: pixels are first repeated by whole factors, then the result is
 * blended to the exact size. Because of the first step, samples that fall inside a repeated block
 * keep their colour, and blending shows just around the block borders.
 */
#include "host/pictures/picture_shape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace host {

namespace {

// `enlarged` must be a whole multiple of the image in both directions, and at least its size: a
// factor of 0 would divide by zero below. With a factor of 2, output column 5 copies source column
// 2.
RgbImage enlargeByWholeFactors(const RgbImage& image, Size enlarged) {
    const int xFactor = enlarged.width / image.width;
    const int yFactor = enlarged.height / image.height;
    RgbImage out{enlarged.width, enlarged.height, {}};
    out.rgb.resize(static_cast<std::size_t>(enlarged.width) * static_cast<std::size_t>(enlarged.height) * 3);
    for (int y = 0; y < enlarged.height; ++y) {
        const auto* sourceRow = &image.rgb[static_cast<std::size_t>((y / yFactor) * image.width) * 3];
        auto* row = &out.rgb[static_cast<std::size_t>(y * enlarged.width) * 3];
        for (int x = 0; x < enlarged.width; ++x) std::copy_n(sourceRow + (x / xFactor) * 3, 3, row + x * 3);
    }
    return out;
}

// Where each output line samples the input: the two neighbours and the
// weight of the second, sampling at pixel centres.
struct Sample {
    // Equal to `second` at the far edge, where the weight is 0.
    int first = 0;
    int second = 0;
    double weight = 0;
};

std::vector<Sample> samplesFor(int from, int to) {
    std::vector<Sample> samples(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
        const int first = static_cast<int>(at);
        samples[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1), at - first};
    }
    return samples;
}

// Bilinear scaling: each channel is blended along the upper and the lower row, then between the
// two. The column and row samples are worked out once, not for each pixel.
RgbImage smoothlyScaled(const RgbImage& image, Size size) {
    if (image.width == size.width && image.height == size.height) return image;
    const auto columns = samplesFor(image.width, size.width);
    const auto rows = samplesFor(image.height, size.height);
    RgbImage out{size.width, size.height, {}};
    out.rgb.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 3);
    const auto at = [&](int x, int y, int channel) {
        return static_cast<double>(image.rgb[static_cast<std::size_t>((y * image.width + x) * 3 + channel)]);
    };
    for (int y = 0; y < size.height; ++y) {
        const Sample& r = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < size.width; ++x) {
            const Sample& c = columns[static_cast<std::size_t>(x)];
            for (int channel = 0; channel < 3; ++channel) {
                const double top =
                    at(c.first, r.first, channel) * (1 - c.weight) + at(c.second, r.first, channel) * c.weight;
                const double bottom =
                    at(c.first, r.second, channel) * (1 - c.weight) + at(c.second, r.second, channel) * c.weight;
                // Weights lie between 0 and 1, so the value stays within 0 to 255 and fits the
                // byte after rounding. Values 100 and 200 with weight 0.25 give 125.
                const double value = top * (1 - r.weight) + bottom * r.weight;
                out.rgb[static_cast<std::size_t>((y * size.width + x) * 3 + channel)] =
                    static_cast<std::uint8_t>(std::lround(value));
            }
        }
    }
    return out;
}

}  // namespace

RgbImage aspectImage(const RgbImage& screen, Size size) {
    // An empty image comes back for sizes without pixels, before any of them can be used as a
    // divisor.
    if (screen.width <= 0 || screen.height <= 0 || size.width <= 0 || size.height <= 0) return {};
    const Size enlarged = integerScaledSize({screen.width, screen.height}, size);
    return smoothlyScaled(enlargeByWholeFactors(screen, enlarged), size);
}

// The palette is applied before scaling, because colour numbers cannot be blended but RGB values
// can.
RgbImage screenPicture(const display::Framebuffer& framebuffer, PictureShape shape, const display::Palette& palette) {
    RgbImage raw = screenImage(framebuffer, palette);
    return shape == PictureShape::aspect ? aspectImage(raw, kAspectPictureSize) : raw;
}

}  // namespace host
