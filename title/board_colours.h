// The colours the title draws with.
#pragma once

#include "display/colours.h"

namespace title {

// Gives the title code short names for display palette entries; sponge_wipe.cpp names darkGrey
// directly, so changing kBoardGrey alone leaves the wiped trail's colour as it is.
inline constexpr int kBlack = display::colour::black;
inline constexpr int kBrown = display::colour::brown;
inline constexpr int kLightGrey = display::colour::lightGrey;
inline constexpr int kBoardGrey = display::colour::darkGrey;
inline constexpr int kLightRed = display::colour::lightRed;
inline constexpr int kYellow = display::colour::yellow;
inline constexpr int kWhite = display::colour::white;

}  // namespace title
