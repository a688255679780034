#include "host/command/console_text.h"

namespace host {

// A terminal takes the program's bytes as they are.
void writeConsolesAsText() {}

}  // namespace host
