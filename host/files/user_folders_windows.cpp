#include <shlobj.h>
#include <windows.h>

#include "host/files/user_folders.h"
#include "host/files/utf8_path.h"

namespace host {

namespace {

// The known folder, as the user's settings have moved it; empty when the
// system does not know it.
std::filesystem::path knownFolder(const KNOWNFOLDERID& id) {
    wchar_t* found = nullptr;
    std::filesystem::path folder;
    if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found) == S_OK && found) folder = found;
    ::CoTaskMemFree(found);
    return folder;
}

}  // namespace

std::string homeFolder() { return utf8OfPath(knownFolder(FOLDERID_Profile)); }

std::string dataFolder() { return utf8OfPath(knownFolder(FOLDERID_LocalAppData)); }

std::filesystem::path picturesFolder(const std::string& outputDir) {
    if (!outputDir.empty()) return pathOfUtf8(outputDir);
    if (auto pictures = knownFolder(FOLDERID_Pictures); !pictures.empty()) return pictures;
    return knownFolder(FOLDERID_Profile);
}

}  // namespace host
