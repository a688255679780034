// The --shots folder: at every scripted key NNNN.png and NNNN.txt of the
// screen, and index.tsv listing the shots (shot, virtual milliseconds, mode).
//
// A run takes the folder for itself: it refuses a folder holding an earlier
// run's shots unless told to replace them (then they are removed first), and
// holds a lock on the folder (host/pictures/shots_folder_lock.h) so that a
// second run into the same folder fails at once instead of mixing its shots in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/machine.h"
#include "host/files/failure.h"
#include "host/files/file_identity.h"
#include "host/pictures/picture_shape.h"
#include "host/pictures/shots_folder_lock.h"
#include "host/pictures/shots_index.h"

namespace host {

// Whether `name` is one a run writes into the folder (a shot, the index, or
// the temporary file of either).
bool isShotFileName(std::string_view name);

// The first of the paths that names a file the shots folder `shots` writes
// (a shot or the index, which the run would overwrite or be overwritten by),
// as a failure of the command line; nothing when none does.
Failed shotsFolderConflict(const NamedPath& shots, const std::vector<NamedPath>& paths);

class ShotsFolder {
public:
    // Takes the folder, creating it if need be, for a run of at most
    // `mostShots` shots (their names are wide enough to sort), pictures in
    // `shape` and `palette` (which must outlive the folder). A folder
    // holding an earlier run, when replacing it was not asked for, is a
    // failure that ends the run with status 2.
    static Result<ShotsFolder> open(std::string folder, std::size_t mostShots, bool replaceEarlier, PictureShape shape,
                                    const display::Palette& palette);

    // Writes the next shot, then adds its line to the index.
    Failed take(const display::Machine& machine);
    int taken() const { return taken_; }

    // The name of shot `number` without its extension.
    static std::string shotName(int number, std::size_t mostShots);

private:
    ShotsFolder(std::string folder, std::size_t mostShots, PictureShape shape, const display::Palette& palette);
    Failed clearEarlierRun(bool replaceEarlier);

    std::string folder_;
    std::size_t mostShots_;
    PictureShape shape_;
    const display::Palette* palette_;
    std::optional<ShotsFolderLock> lock_;
    int taken_ = 0;
    std::optional<ShotsIndex> index_;  // made once the folder is cleared
};

}  // namespace host
