/*
 * Wraps the system calls that the Windows file code needs for error texts, path separators,
 * descriptors and flushing. A failed flush gets its text from the same message lookup that callers
 * use for their own error codes.
 */
#include <fcntl.h>
#include <io.h>

#include <algorithm>

#include "host/files/utf8_path.h"
#include "host/files/windows_files.h"

namespace host {

std::string windowsReason(DWORD error) {
    wchar_t* text = nullptr;
    // The system allocates the text, hence LocalFree below; inserts such as %1 stay as they are,
    // since no arguments are passed for them.
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length = ::FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 && text ? std::wstring(text, length) : std::wstring();
    if (text) ::LocalFree(text);
    // The full stop goes too: "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    if (message.empty()) return "Windows error " + std::to_string(error);
    return utf8OfPath(std::filesystem::path(message));
}

std::wstring backslashed(const std::filesystem::path& path) {
    std::wstring text = path.native();
    std::replace(text.begin(), text.end(), L'/', L'\\');
    return text;
}

int descriptorOf(HANDLE handle, int flags) {
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    // The caller has given up the handle in either case and must not close it itself.
    if (descriptor < 0) ::CloseHandle(handle);
    return descriptor;
}

HANDLE handleOf(int descriptor) { return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)); }

std::optional<std::string> flushFailure(int descriptor) {
    if (::FlushFileBuffers(handleOf(descriptor))) return std::nullopt;
    // Read at once, before another system call can overwrite it.
    const DWORD error = ::GetLastError();
    // A console or a pipe has nothing to flush.
    if (error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION) return std::nullopt;
    return windowsReason(error);
}

}  // namespace host
