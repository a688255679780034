// Animated GIF files of the 16-colour screen (giflib): the palette is the
// file's one colour table, and each frame paints only a rectangle of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/files/failure.h"
#include "host/realtime/rect.h"

namespace host {

// One frame: the colour numbers of `rect` row by row, shown for `delayCs`
// hundredths of a second. Pixels of `transparentColour` (when it is one of
// the sixteen) leave the picture under them as it was.
struct GifFrame {
    static constexpr int kOpaque = -1;  // every pixel of the rectangle is painted

    Rect rect;
    std::vector<std::uint8_t> colours;
    int delayCs = 0;
    int transparentColour = kOpaque;
};

class GifEncoder {
public:
    // A picture of width x height that loops for ever, its colour table
    // `palette`.
    GifEncoder(int width, int height, const display::Palette& palette);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // The failure's reason is giflib's, when it refuses the frame.
    Failed addFrame(const GifFrame& frame);
    // The whole file; the encoder takes no more frames after it.
    Result<std::string> finish();

    int frameCount() const { return frames_; }

private:
    void* gif_ = nullptr;  // GifFileType, kept out of this header
    std::string bytes_;
    int frames_ = 0;
    int openError_ = 0;
};

}  // namespace host
