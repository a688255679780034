// The report of one session: every outcome of the table is kept, and the
// report of them all is written whole (host/files/atomic_file) to its file
// each time one comes, and when asked.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/files/failure.h"
#include "host/report/report_page.h"
#include "program/table_outcome.h"

namespace host {

class SessionReport final : public context::OutcomeListener {
public:
    using Clock = std::function<std::tm()>;  // local time

    // `path` empty: the outcomes are kept, nothing is written on its own.
    SessionReport(std::string path, std::string pupil, double temperature, Clock clock, bool writeEachOutcome);

    // The pupil's name as asked for after the start (the window's prompt);
    // empty: asked, and none given.
    void namePupil(std::string pupil) {
        pupil_ = std::move(pupil);
        pupilAsked_ = true;
    }

    // Keeps the outcome; with `writeEachOutcome`, writes the report. A
    // failure is told once on stderr and to the listener each time.
    void tableOutcome(const context::TableOutcome& outcome) override;

    // The page of the outcomes so far, as of now.
    Result<std::string> page() const;
    // Writes the page to the file; the failure is "cannot write PATH: REASON".
    Failed write() const;

    const std::string& path() const { return path_; }
    bool empty() const { return entries_.empty(); }

    void tellFailuresTo(std::function<void(const Failure&)> listener) { failureListener_ = std::move(listener); }
    void tellWritesTo(std::function<void()> listener) { writeListener_ = std::move(listener); }

private:
    std::string path_;
    std::string pupil_;
    bool pupilAsked_ = false;
    double temperature_;
    Clock clock_;
    bool writeEachOutcome_;
    std::vector<ReportEntry> entries_;
    bool failureTold_ = false;
    std::function<void(const Failure&)> failureListener_;
    std::function<void()> writeListener_;
};

// The window's report of a session started at `start`, in the folder of the
// results log `resultsPath`: report-YYYYMMDD-HHMMSS.html; empty when the log
// has no folder.
std::string sessionReportPath(const std::string& resultsPath, const std::tm& start);

}  // namespace host
