// index.tsv of the --shots folder, added to as the shots are taken: the
// header once, when the file is made, then one line a shot, each added with
// one write to the file opened for appending. A kill at any moment leaves
// whole lines only; a line the disk takes only part of is cut off again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/files/failure.h"
#include "host/files/file_descriptor.h"

namespace host {

class ShotsIndex {
public:
    // Writes the header into `file`, just made, open for appending (`path`
    // for messages).
    static Result<ShotsIndex> create(FileDescriptor file, std::string path);

    // Adds one line (with its line end) with one write.
    Failed add(std::string_view line);

private:
    ShotsIndex(FileDescriptor file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

    FileDescriptor file_;
    std::string path_;
    std::int64_t size_ = 0;
};

}  // namespace host
