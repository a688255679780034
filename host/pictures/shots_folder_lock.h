// What a run holds on its --shots folder so that a second run into the same
// folder fails at once instead of mixing its shots in: an advisory lock on
// the folder on Linux, a mutex named after the folder's identity on Windows.
// The system lets it go when the run ends, however it ends. Through it the
// run also makes the index and puts the folder's new names on the disk.
#pragma once

#include <string>

#include "host/files/failure.h"
#include "host/files/file_descriptor.h"

#ifdef _WIN32
#include "host/files/windows_files.h"
#endif

namespace host {

class ShotsFolderLock {
public:
    // Takes the existing folder; the failure is "cannot write FOLDER:
    // another surface-tension is writing its shots there", or the system's reason.
    static Result<ShotsFolderLock> take(const std::string& folder);

    // Makes the file `name` in the folder, which must not have it (never
    // through a link), open for appending; `path` for the failure's message.
    Result<FileDescriptor> createNew(const std::string& name, const std::string& path) const;

    // The names the folder has been given since on the disk.
    Failed flushNames() const;

private:
    explicit ShotsFolderLock(std::string folder) : folder_(std::move(folder)) {}

    std::string folder_;
#ifdef _WIN32
    WindowsHandle mutex_;
#else
    FileDescriptor lock_;  // the folder itself, which stays while its files are replaced
#endif
};

}  // namespace host
