// The set-up for the report's "Схема установки": the program's own picture
// of it, the first of the ΔX scene (the stand, the ruler, the thread, the
// band, the frame on the water, each named by its label), drawn by the
// scene itself on a machine of its own, made 4:3 by repeating rows as a
// monitor of the time stretched them, in the projector's colours, which
// are dark on white, as paper wants.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/report/palette_png.h"

namespace host {

inline constexpr int kSetupPictureWidth = 640;
inline constexpr int kSetupPictureHeight = 480;

// The picture, drawn anew.
PalettePicture setupPicture();
// Its PNG, made once.
const std::vector<std::uint8_t>& setupPicturePng();
// "data:image/png;base64,…" for the page.
std::string setupPictureAddress();

}  // namespace host
