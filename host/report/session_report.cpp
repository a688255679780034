/*
 * Gathers the table's outcomes of one session, stamps them with the clock's time and renders the
 * whole list as a page on request or after a new outcome.
 */
#include "host/report/session_report.h"

#include <cstddef>
#include <filesystem>

#include "host/files/atomic_file.h"
#include "host/files/utf8_path.h"

namespace host {

SessionReport::SessionReport(std::string path, std::string pupil, double temperature, Clock clock,
                             bool writeEachOutcome)
    : path_(std::move(path)),
      pupil_(std::move(pupil)),
      temperature_(temperature),
      clock_(std::move(clock)),
      writeEachOutcome_(writeEachOutcome) {}

void SessionReport::tableOutcome(const context::TableOutcome& outcome) {
    // The outcome is kept before the write is tried, so one that could not be written is still in
    // the list for the next write.
    entries_.push_back({outcome, clock_()});
    if (!writeEachOutcome_ || path_.empty()) return;
    if (const auto failure = write()) {
        if (!std::exchange(failureTold_, true)) tell(*failure);
        if (failureListener_) failureListener_(*failure);
        return;
    }
    if (writeListener_) writeListener_();
}

Result<std::string> SessionReport::page() const {
    return reportPage({pupil_, clock_(), temperature_, pupilAsked_}, entries_);
}

Failed SessionReport::write() const {
    const auto made = page();
    if (!made) return cannotWrite(path_, made.failure().reason);
    return writeFile(path_, *made);
}

std::string sessionReportPath(const std::string& resultsPath, const std::tm& start) {
    const auto folder = pathOfUtf8(resultsPath).parent_path();
    // A bare "results.csv" has no parent folder; the empty path returned here stops tableOutcome
    // from writing.
    if (folder.empty()) return {};
    // With a four-digit year the name takes 27 characters, so 40 leave room for the closing null.
    char name[40];
    const std::size_t length = std::strftime(name, sizeof name, "report-%Y%m%d-%H%M%S.html", &start);
    // The log's own separators are kept ("C:/class/results.csv" stays with slashes).
    return utf8OfPath(pathOfUtf8(resultsPath).replace_filename(pathOfUtf8(std::string_view(name, length))));
}

}  // namespace host
