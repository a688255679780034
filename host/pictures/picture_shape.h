// The screen as a 4:3 monitor showed it, for pictures in files: the 640 x 350
// screen enlarged by whole numbers of pixels, then scaled smoothly to the
// final size, as the window draws it.
#pragma once

#include "host/pictures/png_image.h"
#include "host/realtime/window_geometry.h"

namespace host {

// The size of a 4:3 picture in a file: the 640 x 350 screen with its rows
// doubled and then stretched, as on a 1280 x 960 window.
inline constexpr Size kAspectPictureSize{1280, 960};

// Which shape the pictures in files have.
enum class PictureShape { raw, aspect };

// `screen` enlarged to `size`: each pixel repeated by the whole factors that
// fit, then the rest of the way with bilinear smoothing.
RgbImage aspectImage(const RgbImage& screen, Size size);

// The screen's picture in the shape asked for, in `palette`.
RgbImage screenPicture(const display::Framebuffer& framebuffer, PictureShape shape, const display::Palette& palette);

}  // namespace host
