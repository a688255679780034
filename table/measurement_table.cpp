// One visit to the table: the empty table, the editor, the range check,
// and back into the editor for each value the pupil wants to change; then
// the result. The menu empties the table for the next visit.
#include "table/measurement_table.h"

#include "table/result.h"
#include "table/table_editor.h"
#include "table/table_screen.h"
#include "table/value_check.h"

namespace table {

void runMeasurementTable(context::Program& program) {
    drawTableScreen(program.display());
    program.state.table = TableState{};
    program.state.table.cursor = cursorAtStart();
    do {
        runTableEditor(program);
    } while (checkValues(program) == CheckOutcome::changeRequested);
    showResult(program);
}

}  // namespace table
