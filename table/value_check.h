// The range check that Enter on the button starts: each value in index
// order against its row of the LimitTable. The first value out of range is
// named on the status line with the question whether to change it.
#pragma once

#include "program/program.h"

namespace table {

enum class CheckOutcome {
    changeRequested,  // Yes: the cell is emptied and the cursor waits on it
    allChecked,       // every value passed or was kept with No
};

CheckOutcome checkValues(context::Program& program);

}  // namespace table
