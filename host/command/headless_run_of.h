// The headless run the command line asks for.
#pragma once

#include "host/command/options.h"
#include "host/headless/headless_host.h"

namespace host {

// Its keys are moved out of `options`.
HeadlessRun headlessRunOf(Options& options);

}  // namespace host
