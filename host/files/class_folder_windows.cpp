/*
 * Reads one machine-wide registry string in two calls, the first for its size in bytes and the
 * second for its text, and returns it as UTF-8. If either call fails, the result is the empty
 * string.
 */
#include <windows.h>

#include <filesystem>

#include "host/files/class_folder.h"
#include "host/files/utf8_path.h"

namespace host {

namespace {

constexpr const wchar_t* kSettingsKey = L"Software\\surface-tension";
constexpr const wchar_t* kClassFolderValue = L"ClassResultsDir";

}  // namespace

std::string classResultsFolder() {
    DWORD bytes = 0;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kSettingsKey, kClassFolderValue, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return {};
    std::wstring folder(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(folder.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kSettingsKey, kClassFolderValue, RRF_RT_REG_SZ, nullptr, folder.data(),
                       &bytes) != ERROR_SUCCESS)
        return {};
    // The buffer is longer than the text, so it is cut at the first null.
    folder.resize(folder.find(L'\0'));
    return utf8OfPath(std::filesystem::path(folder));
}

}  // namespace host
