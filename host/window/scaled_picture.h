// The window's picture of the screen in the window's own pixels: the screen
// enlarged by whole factors, then smoothed (bilinear) the rest of the way to
// the picture area, as SDL's renderer would draw it. It is kept between
// presents, so that a change of a few pixels of the screen repaints only
// the few pixels of the picture that they reach.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display.h"
#include "display/palette.h"
#include "host/realtime/rect.h"

namespace host {

class ScaledPicture {
public:
    // The picture of the screen at `size` (the picture area), all black.
    explicit ScaledPicture(Size size = {});

    Size size() const { return size_; }
    // The part of the picture that the pixels of `screenPart` reach: each
    // picture pixel is smoothed from the two nearest columns and rows.
    Rect reachOf(Rect screenPart) const;
    // Paints the part of the picture that `screenPart` of `screen` reaches,
    // in `palette`; returns that part.
    Rect paint(const display::Framebuffer& screen, Rect screenPart, const display::Palette& palette);

    // The picture's pixels as 0xAARRGGBB, row after row.
    const std::uint32_t* pixelsAt(int x, int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width) +
               static_cast<std::size_t>(x);
    }
    int pitchBytes() const { return size_.width * static_cast<int>(sizeof(std::uint32_t)); }

    // Where one picture column (or row) samples the screen: the two screen
    // columns and the weight of the second, of kWeightOne.
    struct Sample {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    static constexpr int kWeightOne = 256;

private:
    Size size_;
    std::vector<Sample> columns_;
    std::vector<Sample> rows_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace host
