// The temporary files host/files/atomic_file writes before a file takes its
// name: ".NAME.RANDOM.part" beside it, RANDOM eight of [a-z0-9].
//
// The writer holds an exclusive flock on its temporary from the moment it
// makes it until the file is renamed or removed. The kernel lets the lock go
// when the writer ends, however it ends (kill -9 too), and only then: a
// temporary that can be locked has no writer, whoever made it and on whatever
// machine (a pid in the name would say nothing once the pid is reused, nor
// across machines sharing a folder). A writer locks its temporary just after
// making it, so one younger than a minute is left alone however it is found.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The temporary files start with a dot and end like this.
inline constexpr std::string_view kTemporarySuffix = ".part";

// A new temporary name for a file named `name`; the random part is
// unpredictable.
std::string temporaryNameFor(std::string_view name);

// Whether `name` has the form temporaryNameFor gives.
bool isTemporaryName(std::string_view name);

#ifdef _WIN32
// Removes from `folder` the regular files of a temporary's name older than a
// minute whose writer is gone: a writer holds its temporary open without
// letting anyone delete it, and Windows closes it when the writer ends,
// however it ends. Never a link (a reparse point), a folder or a file of
// another name. Failures are passed over, as below.
void removeStaleTemporaries(const std::filesystem::path& folder);
#else
// Removes from the open folder `folder` the regular files of a temporary's
// name older than a minute whose writer is gone (that can be locked); never
// a link, a folder or a file of another name. Failures are passed over: this
// is tidying, and the write it comes with goes on.
void removeStaleTemporaries(int folder);
#endif

}  // namespace host
