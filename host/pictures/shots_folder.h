// The --shots folder: at every scripted key NNNN.png and NNNN.txt of the
// screen, and index.tsv listing the shots (shot, virtual milliseconds, mode).
//
// A run takes the folder for itself: it refuses a folder holding an earlier
// run's shots unless told to replace them (then they are removed first), and
// holds an advisory lock on the folder so that a second run into the same
// folder fails at once instead of mixing its shots in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "display/machine.h"
#include "host/picture_shape.h"
#include "host/file_descriptor.h"

namespace host {

// Thrown when the folder holds an earlier run and replacing it was not asked for.
struct EarlierShots {
    std::string folder;
    std::string example;  // one of the files found
};

// Whether `name` is one a run writes into the folder (a shot, the index, or
// the temporary file of either).
bool isShotFileName(std::string_view name);

class ShotsFolder {
public:
    // Takes the folder, creating it if need be, for a run of at most
    // `mostShots` shots (their names are wide enough to sort), pictures in
    // `shape`. Throws FileFailure or EarlierShots.
    ShotsFolder(std::string folder, std::size_t mostShots, bool replaceEarlier,
                PictureShape shape = PictureShape::raw);

    // Writes the next shot and the index; throws FileFailure.
    void take(const display::Machine& machine);
    int taken() const { return taken_; }

    // The name of shot `number` without its extension.
    static std::string shotName(int number, std::size_t mostShots);

private:
    void lock();
    void clearEarlierRun(bool replaceEarlier);

    std::string folder_;
    std::size_t mostShots_;
    PictureShape shape_;
    FileDescriptor lock_;
    int taken_ = 0;
    std::string index_;
};

}  // namespace host
