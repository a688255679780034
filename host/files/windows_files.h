// What the Windows side of host/ shares: the system's reason for an error
// code, the paths its calls want, and a C runtime descriptor for a handle,
// so that a file opened with CreateFileW is written as on Linux.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace host {

// A handle of the system, closed when it goes.
class WindowsHandle {
public:
    WindowsHandle() = default;
    explicit WindowsHandle(HANDLE handle) : handle_(handle) {}
    ~WindowsHandle() {
        if (valid()) ::CloseHandle(handle_);
    }
    WindowsHandle(WindowsHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    WindowsHandle& operator=(WindowsHandle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    WindowsHandle(const WindowsHandle&) = delete;
    WindowsHandle& operator=(const WindowsHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_ = nullptr;
};

// The system's message for `error` as UTF-8, without the line end it comes with.
std::string windowsReason(DWORD error);

// The path with backslashes: ReplaceFileW and MoveFileExW refuse forward
// slashes in some places (Wine's do), the rest of the system takes either.
std::wstring backslashed(const std::filesystem::path& path);

// A descriptor of the C runtime owning `handle` (which is closed with it),
// in binary mode; -1, the handle closed, when none could be made.
int descriptorOf(HANDLE handle, int flags);

// The handle of a descriptor; INVALID_HANDLE_VALUE for none.
HANDLE handleOf(int descriptor);

// Puts the file's contents on the disk; the system's reason when it cannot.
std::optional<std::string> flushFailure(int descriptor);

}  // namespace host

#endif
