// Reading a key script from a file: at most a limit of bytes, so that a
// device without end (/dev/zero) or a huge file is refused at once, and with
// every read error noticed (a folder, a device that cannot be read).
#pragma once

#include <cstddef>
#include <string>

namespace host {

inline constexpr std::size_t kKeyFileLimit = 1 << 20;  // 1 MiB
inline constexpr const char* kKeyFileLimitText = "1 MiB";

struct KeyFileContents {
    std::string text;
    std::string error;  // empty when read; else names the path and the reason
};

// `path` "-" reads standard input.
KeyFileContents readKeyFile(const std::string& path);

}  // namespace host
