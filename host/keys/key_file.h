// Reading a key script from a file: at most a limit of bytes, so that a
// device without end (/dev/zero) or a huge file is refused at once, and with
// every read error noticed (a folder, a device that cannot be read).
#pragma once

#include <cstddef>
#include <string>

#include "host/files/failure.h"

namespace host {

inline constexpr std::size_t kKeyFileLimit = 1 << 20;  // 1 MiB
inline constexpr const char* kKeyFileLimitText = "1 MiB";

// The file's text; the failure is "cannot read the key file PATH: REASON".
// `path` "-" reads standard input.
Result<std::string> readKeyFile(const std::string& path);

}  // namespace host
