#pragma once

#include "program/program.h"

namespace table {

// One visit to the measurement table, from the empty table to the result.
void runMeasurementTable(context::Program& program);

}  // namespace table
