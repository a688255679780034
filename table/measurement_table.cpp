#include "table/measurement_table.h"

namespace table {

// The table is not built yet: the item resets and returns to the menu.
void runMeasurementTable(app::Program& program) { app::resetProgramState(program); }

}  // namespace table
