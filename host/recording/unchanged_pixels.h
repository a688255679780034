// The pixels of a frame's rectangle that the frame does not change may be
// left transparent, so that the picture under them shows through: runs of
// one colour number in place of what they cover often compress better, but
// not always (black left as it was among black that changed is better left
// black). Each frame is written the way that takes the fewer bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "host/recording/gif_encoder.h"
#include "host/recording/lzw_size.h"

namespace host {

// One to a pixel of a frame's colours: 1 where the picture already shows
// what the frame paints.
using UnchangedMask = std::vector<std::uint8_t>;

class UnchangedPixels {
public:
    // The runs of unchanged pixels (in the order they are written, row after
    // row), but for those all of the colour of the pixel before them, take a
    // colour number that no pixel painted has, and it becomes the frame's
    // transparent colour, when that makes the frame smaller. A frame whose
    // changed pixels have all sixteen colours, or that has no unchanged
    // pixel, paints every pixel. A frame enlarged `scale` times is weighed
    // by its pixels as they were before (every scale-th of every scale-th
    // row), which chooses as well at a small part of the cost.
    void makeTransparent(GifFrame& frame, const UnchangedMask& unchanged, int scale = 1);

private:
    LzwSize lzw_;
};

}  // namespace host
