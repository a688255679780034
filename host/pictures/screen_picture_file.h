// The screen's picture as a PNG file (--screenshot, --shots): the raw
// 640 x 350 screen as a palette picture of its sixteen colours, four bits a
// pixel; the 4:3 picture, smoothed into more colours than sixteen, as RGB.
// Decoded, both are the pixels screenPicture gives.
#pragma once

#include <string>

#include "display/display.h"
#include "display/palette.h"
#include "host/files/atomic_file.h"
#include "host/files/failure.h"
#include "host/pictures/picture_shape.h"

namespace host {

// Writes the picture through writeFile (host/files/atomic_file.h).
Failed writeScreenPicture(const std::string& path, const display::Framebuffer& framebuffer, PictureShape shape,
                          const display::Palette& palette, NameFlush flush = NameFlush::now);

}  // namespace host
