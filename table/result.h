// The end of a visit: the coefficient of surface tension with its error on
// row 19, or a two-line verdict when zeros make it meaningless, then the
// wait for the space bar.
#pragma once

#include "program/program.h"

namespace table {

void showResult(context::Program& program);

}  // namespace table
