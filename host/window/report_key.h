// F5 in the window: the session's report opened in the desktop's browser
// (xdg-open; ShellExecuteW on Windows), or a notice that there is none yet,
// or that none is kept. Notices name the file; the opened one goes on stderr
// with its whole path.
#pragma once

#include <string>

#include "host/window/title_notes.h"

namespace host {

// Hands `path` (UTF-8) to the desktop's opener for its type, without waiting
// for it; false when no opener could be started.
bool openWithDesktop(const std::string& path);

class ReportKey {
public:
    // `kept` false: no report is kept (--report none).
    ReportKey(bool kept, TitleNotes& notes) : kept_(kept), notes_(notes) {}

    // The report was written (at a result) as `path`, which the report may
    // have named itself then: from now on F5 opens it.
    void reportWritten(std::string path) { path_ = std::move(path); }
    // The report's file; empty until it is written.
    const std::string& path() const { return path_; }
    void open();

private:
    bool kept_;
    std::string path_;
    TitleNotes& notes_;
};

// The last part of a UTF-8 path, the file's name, for a notice.
std::string fileNameOf(const std::string& path);

}  // namespace host
