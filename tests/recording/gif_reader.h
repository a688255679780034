// Reads an animated GIF back with giflib, frame by frame, as a viewer shows
// it: each frame painted over what the frames before it left, its
// transparent pixels leaving that as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/palette.h"
#include "host/pictures/png_image.h"

namespace recording_tests {

struct ShownFrame {
    int delayCs = 0;
    int disposal = 0;
    int x = 0, y = 0, width = 0, height = 0;  // the rectangle the frame paints
    int transparentColour = -1;               // -1: none, every pixel of the rectangle is painted
    int transparentPixels = 0;                // the rectangle's pixels of that colour, which keep what was there
    std::vector<std::uint8_t> picture;        // the whole picture after it, colour numbers row by row
};

struct Animation {
    int width = 0;
    int height = 0;
    int loopCount = -1;                     // -1: no loop extension
    std::vector<display::Rgb> colourTable;  // the file's global colour table
    std::vector<ShownFrame> frames;
    std::string error;  // empty when it decoded

    int totalDelayCs() const;
    // The picture shown at `cs` hundredths of a second from the start.
    const ShownFrame& frameAt(long long cs) const;
};

Animation readGif(const std::string& path);

// A picture of colour numbers as RGB, to compare with a PNG.
host::RgbImage rgbOf(const std::vector<std::uint8_t>& picture, int width, int height);

}  // namespace recording_tests
