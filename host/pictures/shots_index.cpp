#include "host/pictures/shots_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

constexpr std::string_view kHeader = "shot\tvirtual_ms\tmode\n";

}  // namespace

Result<ShotsIndex> ShotsIndex::create(int folder, const std::string& name, std::string path) {
    FileDescriptor file(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) return cannotWrite(path, std::strerror(errno));
    ShotsIndex index(std::move(file), std::move(path));
    if (auto failure = index.add(kHeader)) return *failure;
    return index;
}

Failed ShotsIndex::add(std::string_view text) {
    const ssize_t written = ::write(file_.get(), text.data(), text.size());
    if (written >= 0 && static_cast<std::size_t>(written) == text.size()) {
        size_ += written;
        return std::nullopt;
    }
    const std::string reason = written < 0 ? std::strerror(errno) : "the disk took only part of the line";
    // The next line must not be glued to a part of this one; if even the cut fails, the failure told stands.
    if (written > 0) {
        [[maybe_unused]] const int cut = ::ftruncate(file_.get(), size_);
    }
    return cannotWrite(path_, reason);
}

}  // namespace host
