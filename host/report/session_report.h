// The report of one session: every outcome of the table is kept, and the
// report of them all is written whole (host/files/atomic_file) to its file
// each time one comes, and when asked.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/files/failure.h"
#include "host/report/report_page.h"
#include "program/table_outcome.h"

namespace host {

class SessionReport final : public context::OutcomeListener {
public:
    using Clock = std::function<std::tm()>;  // local time

    // `path` empty: the outcomes are kept, nothing is written on its own
    // (unless the report names itself, below).
    SessionReport(std::string path, std::string pupil, double temperature, Clock clock, bool writeEachOutcome);

    // The pupil's name as asked for after the start (the window's prompt);
    // empty: asked, and none given.
    void namePupil(std::string pupil) {
        pupil_ = std::move(pupil);
        pupilAsked_ = true;
    }

    // The report names its file itself, in `folder`, when it is first
    // written: sessionReportName's first name that nothing has at that
    // moment, never replacing a file (nor following a link) of that name.
    // It is written anew only in the place of the file it wrote; when
    // something else has its name by then, it takes a new one.
    void nameItselfIn(std::string folder, const std::tm& start) {
        folder_ = std::move(folder);
        start_ = start;
    }

    // Keeps the outcome; with `writeEachOutcome`, writes the report. A
    // failure is told once on stderr and to the listener each time.
    void tableOutcome(const context::TableOutcome& outcome) override;

    // The page of the outcomes so far, as of now.
    Result<std::string> page() const;
    // Writes the page to the file; the failure is "cannot write PATH: REASON".
    Failed write();

    // The report's file; for one that names itself, empty until it is written.
    const std::string& path() const { return own_ ? own_->path : path_; }
    bool empty() const { return entries_.empty(); }

    void tellFailuresTo(std::function<void(const Failure&)> listener) { failureListener_ = std::move(listener); }
    void tellWritesTo(std::function<void()> listener) { writeListener_ = std::move(listener); }

private:
    // The page into a file of its own choosing (nameItselfIn).
    Failed writeOwn(const std::string& page);

    std::string path_;
    std::string folder_;  // where the report names itself; empty: it is `path_`
    std::tm start_{};
    std::optional<OwnFile> own_;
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

// The folder of the window's report: the results log's (`resultsPath`);
// empty when the log has no folder.
std::string sessionReportFolder(const std::string& resultsPath);

// The name of a session's report started at `start`, the `number`-th tried
// (from 1): отчёт-Иванова_Мария-2027-01-04-1015.html with the pupil's name,
// отчёт-2027-01-04-1015.html without one, then ...-1015-2.html, -3, ...
std::string sessionReportName(std::string_view pupil, const std::tm& start, int number);

// The pupil's name as a part of a file name that every system takes: the
// Latin, Greek and Cyrillic letters and the digits, runs of anything else
// (blanks, punctuation, what a system forbids: / \ : * ? " < > |, control
// and invisible characters, bytes that are not UTF-8) one "_", none at either
// end, at most 64 bytes; empty when nothing is left.
std::string fileNamePartOf(std::string_view pupil);

}  // namespace host
