/*
 * Gives an empty folder on each call, reading no setting.
 */
#include "host/files/class_folder.h"

namespace host {

std::string classResultsFolder() { return {}; }

}  // namespace host
