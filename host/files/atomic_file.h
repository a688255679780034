// Every file the program writes goes through here, but the results log,
// which adds its lines to the end of its file on purpose (host/results/).
//
// A regular file, or a path where nothing is yet, is written whole or not at
// all: the contents go to a new temporary file beside it (created exclusively,
// never through a link, under an unpredictable name), are flushed to the
// disk, and the temporary file is renamed over the path. A path that names
// something else, a device, a FIFO or a terminal (/dev/null, /dev/stdout), is
// opened and written in place: it is never replaced. A symbolic link is
// followed to its target, which is written as above; the link stays.
//
// A failure names the path and the operating system's reason, and leaves no
// temporary file behind.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/files/failure.h"

namespace host {

// Where a writer puts the contents: an open file. `write` writes all the
// bytes or fails, keeping the operating system's reason.
class FileSink {
public:
    explicit FileSink(int descriptor) : descriptor_(descriptor) {}
    bool write(std::span<const std::byte> bytes);
    bool write(std::string_view text) { return write(std::as_bytes(std::span(text.data(), text.size()))); }
    // The reason of the first failed write, or empty.
    const std::string& failure() const { return failure_; }

private:
    int descriptor_;
    std::string failure_;
};

// Produces the contents into the sink; on failure returns the reason (the
// sink's own, or the writer's).
using ContentWriter = std::function<std::optional<std::string>(FileSink&)>;

// Writes the file as described above; the failure is "cannot write PATH: REASON".
Failed writeFile(const std::string& path, const ContentWriter& writer);
Failed writeFile(const std::string& path, std::string_view contents);

// The temporary files of `writeFile` start with a dot and end like this.
inline constexpr std::string_view kTemporarySuffix = ".part";

}  // namespace host
