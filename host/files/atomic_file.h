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
// temporary file behind. A temporary file left by a writer that was killed
// is removed by a later write into its folder (host/files/temporary_files.h).
//
// A new file that must never replace one (a dated screenshot) is written the
// same way, but the temporary file takes its name only where nothing has it,
// at the moment it does: two programs saving at once keep both files.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/files/failure.h"
#include "host/files/file_identity.h"
#include "host/files/temporary_files.h"

namespace host {

// Where a writer puts the contents: an open file. `write` writes all the
// bytes or fails, keeping the operating system's reason.
class FileSink {
public:
    explicit FileSink(int descriptor) : descriptor_(descriptor) {}
    // The open file written into (the new file itself, for a file written whole).
    int descriptor() const { return descriptor_; }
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

// When the folder is flushed to the disk after the rename, so that the new
// name is there after a power cut as well: at once, or by the caller, who
// flushes the folder once for several files (the shots: a picture and its
// text). Either way the contents are flushed before the rename, and a kill
// finds the old file or the whole new one.
enum class NameFlush { now, byCaller };

// Writes the file as described above; the failure is "cannot write PATH: REASON".
Failed writeFile(const std::string& path, const ContentWriter& writer, NameFlush flush = NameFlush::now);
Failed writeFile(const std::string& path, std::string_view contents, NameFlush flush = NameFlush::now);

// A writer of `contents` as they are (which must outlive it).
ContentWriter wholeContents(std::string_view contents);

// Writes a document (the report) as writeFile does, where a file is meant:
// a FIFO, a socket or a block device at the path is refused at once, without
// waiting for a reader ("cannot write PATH: it is a FIFO, not a regular
// file"); a character device and a name of one of the program's descriptors
// (/dev/stdout) are written in place (host/files/file_kind.h).
Failed writeDocument(const std::string& path, std::string_view contents);

// The name to give a new file: `number` counts the names tried, from 1; a
// failure when there are no more to try.
using NewFileName = std::function<Result<std::string>(int number)>;

// Writes a new file into `folder` as writeFile does, named after the first of
// nameFor(1), nameFor(2)... that nothing has when the file is written, never
// replacing anything; the path written. The failure is "cannot write
// FOLDER/nameFor(1): REASON", or nameFor's own.
Result<std::string> writeNewFile(const std::string& folder, const NewFileName& nameFor, const ContentWriter& writer);

// A file this program wrote and may write anew: where, and which file it is.
struct OwnFile {
    std::string path;
    FileKey key;
};

// writeNewFile, and the key of the file written.
Result<OwnFile> writeNewOwnFile(const std::string& folder, const NewFileName& nameFor, const ContentWriter& writer);

// Writes the file at `own.path` whole, as writeFile does, in the place of the
// file this program wrote there before (`own.key`); the key of the new file.
// Whatever else is at the path by the time the new file takes its place, a
// symbolic link or another file, is left alone, and the failure's reason is
// kNotOwnFile. A link is never followed.
inline constexpr std::string_view kNotOwnFile = "it is no longer the file this program wrote";
Result<FileKey> replaceOwnFile(const OwnFile& own, const ContentWriter& writer);

}  // namespace host
