#pragma once

#include "app/program.h"

namespace table {

// One visit to the measurement table, from the empty table to the result;
// ends with the reset.
void runMeasurementTable(app::Program& program);

}  // namespace table
