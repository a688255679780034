// What may stand at a path that is meant to be a file (the results log, the
// report) on a POSIX system: a regular file, a character device (a terminal,
// /dev/null) or a descriptor of this process by its name (/dev/stdout,
// /dev/fd/N), whatever that descriptor is. A FIFO by another name is refused:
// opening it would wait for a reader, and writing it for the reader to read,
// with the window frozen meanwhile; so is a socket or a block device.
//
// The path is looked at before it is opened, and the open file again (it is
// opened with O_NONBLOCK, so that a FIFO put there meanwhile cannot hold it).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace host {

// Whether `path` is a name of one of this process's descriptors: a link in
// /proc/PID/fd, or a link to one (/dev/stdout, /dev/fd/N).
bool namesDescriptor(const std::string& path);

// Why a thing of `mode` (stat's st_mode) is refused where a file is meant,
// e.g. "it is a FIFO, not a regular file"; nothing when it is taken. (A
// folder is the caller's to refuse, in its own words.)
std::optional<std::string> notAFile(mode_t mode, bool byDescriptorName);

// The same for what is at `path` now (links followed); nothing when nothing is there.
std::optional<std::string> notAFileAt(const std::string& path);

}  // namespace host
