// The window's icon, drawn at build time by tools/icongen with the program's
// own display and compiled in.
#pragma once

#include <cstdint>

namespace host {

struct IconPixels {
    int size = 0;                       // width and height
    const std::uint8_t* rgb = nullptr;  // three bytes a pixel, row by row
};

IconPixels windowIcon();

}  // namespace host
