#include "host/window_host.h"

#include <iostream>

namespace host {

int runWindowed(display::Machine&, const Options&) {
    std::cerr << "surface-tension: this build has no window yet; --headless runs without one\n";
    return 1;
}

}  // namespace host
