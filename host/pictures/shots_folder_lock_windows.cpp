#include <fcntl.h>

#include "host/files/file_identity.h"
#include "host/files/utf8_path.h"
#include "host/pictures/shots_folder_lock.h"

namespace host {

namespace {

// The mutex's name: the folder's identity (its volume and index, so that
// every name of the folder meets the same mutex), in this session's
// namespace, without the backslashes a name may not hold.
std::wstring mutexNameOf(const std::string& identity) {
    std::wstring name = L"Local\\surface-tension-shots-";
    for (const char c : identity)
        name += (c == '\\' || c == ':') ? L'-' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return name;
}

}  // namespace

Result<ShotsFolderLock> ShotsFolderLock::take(const std::string& folder) {
    const auto identity = fileIdentity(folder);
    if (!identity) return cannotWrite(folder, windowsReason(ERROR_DIRECTORY));
    ShotsFolderLock lock(folder);
    // The mutex lives while a handle of it is open, that is while its run
    // lives: one that is there already is another run's (or this
    // process's own, for a second folder of the same identity).
    lock.mutex_ = WindowsHandle(::CreateMutexW(nullptr, FALSE, mutexNameOf(*identity).c_str()));
    if (!lock.mutex_.valid()) return cannotWrite(folder, windowsReason(::GetLastError()));
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
        return cannotWrite(folder, "another surface-tension is writing its shots there");
    return lock;
}

Result<FileDescriptor> ShotsFolderLock::createNew(const std::string& name, const std::string& path) const {
    const auto file = pathOfUtf8(folder_) / pathOfUtf8(name);
    const HANDLE handle =
        ::CreateFileW(backslashed(file).c_str(), FILE_APPEND_DATA | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return cannotWrite(path, windowsReason(::GetLastError()));
    FileDescriptor descriptor(descriptorOf(handle, _O_WRONLY | _O_APPEND));
    if (!descriptor.valid()) return cannotWrite(path, "cannot open it for writing");
    return descriptor;
}

// MOVEFILE_WRITE_THROUGH has put each name on the disk already.
Failed ShotsFolderLock::flushNames() const { return std::nullopt; }

}  // namespace host
