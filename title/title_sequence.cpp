#include "title/title_sequence.h"

namespace title {

// The title is not drawn yet: start-up goes straight on to the menu.
void runTitleSequence(app::Program&) {}

}  // namespace title
