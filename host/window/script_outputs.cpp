/*
 * Writes the run's end outputs once and tells each failure.
 */
#include "host/window/script_outputs.h"

#include <utility>

namespace host {

void ScriptOutputs::write(const display::Display& display) {
    // Set before writing, so a failed write is not repeated.
    if (std::exchange(written_, true)) return;
    for (const auto& failure : writeEndOutputs(display, outputs_)) notes_.tellFailure(failure);
}

}  // namespace host
