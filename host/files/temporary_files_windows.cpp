/*
 * Lists a folder and deletes the temporaries in it that have outlived their writers. Name,
 * attributes and age are judged from the directory listing alone, without opening a file. Whether
 * a writer still holds one is left to the delete call, whose result is not looked at.
 */
#include <ctime>

#include "host/files/temporary_files.h"
#include "host/files/utf8_path.h"
#include "host/files/windows_files.h"

namespace host {

namespace {

// A writer has long since opened a temporary this old.
constexpr std::uint64_t kStaleSeconds = 60;
// FILETIME counts tenths of microseconds.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;

std::uint64_t ticksOf(const FILETIME& time) {
    return (std::uint64_t{time.dwHighDateTime} << 32) | std::uint64_t{time.dwLowDateTime};
}

bool isOld(const WIN32_FIND_DATAW& found) {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // The minute, 600,000,000 ticks, is added to the file's time, not taken from the clock's: the
    // unsigned numbers cannot wrap below zero, and a file dated in the future counts as young.
    return ticksOf(found.ftLastWriteTime) + kStaleSeconds * kTicksPerSecond < ticksOf(now);
}

bool isPlainFile(const WIN32_FIND_DATAW& found) {
    return !(found.dwFileAttributes &
             (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(backslashed(folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::filesystem::path name(found.cFileName);
        // In a do loop, continue goes to the condition, so the next entry is still fetched.
        if (!isTemporaryName(utf8OfPath(name)) || !isPlainFile(found) || !isOld(found)) continue;
        // Refused while its writer holds it open.
        ::DeleteFileW(backslashed(folder / name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace host
