#include "host/pictures/shots_index.h"

#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>
#include <cstring>

namespace host {

namespace {

constexpr std::string_view kHeader = "shot\tvirtual_ms\tmode\n";

}  // namespace

Result<ShotsIndex> ShotsIndex::create(FileDescriptor file, std::string path) {
    ShotsIndex index(std::move(file), std::move(path));
    if (auto failure = index.add(kHeader)) return *failure;
    return index;
}

Failed ShotsIndex::add(std::string_view text) {
#ifdef _WIN32
    const long long written = ::_write(file_.get(), text.data(), static_cast<unsigned>(text.size()));
#else
    const long long written = ::write(file_.get(), text.data(), text.size());
#endif
    if (written >= 0 && static_cast<std::size_t>(written) == text.size()) {
        size_ += written;
        return std::nullopt;
    }
    const std::string reason = written < 0 ? std::strerror(errno) : "the disk took only part of the line";
    // The next line must not be glued to a part of this one; if even the cut fails, the failure told stands.
    if (written > 0) {
        [[maybe_unused]] const int cut = ::ftruncate(file_.get(), static_cast<off_t>(size_));
    }
    return cannotWrite(path_, reason);
}

}  // namespace host
