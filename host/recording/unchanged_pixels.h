// The pixels of a frame's rectangle that the frame does not change may be
// left transparent, so that the picture under them shows through: one colour
// number for all of them often compresses better than what they cover, but
// not always (a run of black beside black that did change is better left
// black). Each frame is written the way that takes the fewest bytes.
#pragma once

#include <vector>

#include "host/recording/gif_encoder.h"
#include "host/recording/lzw_size.h"

namespace host {

class UnchangedPixels {
public:
    // `unchanged[i]`: the i-th pixel of `frame.colours` is already on the
    // picture as the frame would paint it. The unchanged pixels, all of them
    // or the runs of them that do not go on a run of the colour before them,
    // take a colour number that no pixel painted has, and it becomes the
    // frame's transparent colour, when that makes the frame smaller. A frame
    // whose changed pixels have all sixteen colours, or that has no
    // unchanged pixel, paints every pixel.
    void makeTransparent(GifFrame& frame, const std::vector<bool>& unchanged);

private:
    LzwSize lzw_;
};

}  // namespace host
