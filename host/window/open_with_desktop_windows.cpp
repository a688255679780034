// The desktop's opener on Windows: the shell's "open" verb for the file,
// which starts the browser that opens .html files.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "host/files/utf8_path.h"
#include "host/window/report_key.h"

namespace host {

bool openWithDesktop(const std::string& path) {
    const std::wstring wide = pathOfUtf8(path).wstring();
    const auto result =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW's success is a value above 32.
    return result > 32;
}

}  // namespace host
