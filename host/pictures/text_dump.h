// The 25 x 80 text cells as UTF-8, one line of exactly 80 characters a row.
#pragma once

#include <string>

#include "display/display.h"

namespace host {

std::string textDump(const display::Display& display);

}  // namespace host
