/*
 * Answers F5 with a notice for each outcome, and also says on stderr whether a written report
 * could be opened.
 */
#include "host/window/report_key.h"

#include "host/files/failure.h"
#include "host/files/utf8_path.h"

namespace host {

// For example, "out/report.html" gives "report.html".
std::string fileNameOf(const std::string& path) { return utf8OfPath(pathOfUtf8(path).filename()); }

void ReportKey::open() {
    // Tested before the empty path, or a run that keeps no report would be promised one later.
    if (!kept_) {
        notes_.note("Отчёт не записывается (--report none)");
        return;
    }
    if (path_.empty()) {
        notes_.note("Отчёта ещё нет: он будет после первого результата таблицы");
        return;
    }
    if (!openWithDesktop(path_)) {
        say("cannot open the report " + path_ + " in a browser: no program to open it (xdg-open) could be started");
        notes_.note("Не удалось открыть отчёт " + fileNameOf(path_) + ": нет программы, чтобы открыть его");
        return;
    }
    say("the report " + path_ + " is opened in the browser");
    notes_.note("Отчёт открывается: " + fileNameOf(path_));
}

}  // namespace host
