// The results log: a CSV file to which one line is added each time the table
// shows a result or a verdict, for the teacher to collect. It is not written
// through host/files/atomic_file: lines are added to its end, never the
// whole file replaced.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "host/files/failure.h"
#include "host/results/results_shape.h"
#include "program/table_outcome.h"

namespace host {

// Adds `record` to the file at `path`, with `header` first when the file is
// new or empty. The file is opened for appending and locked while the lines
// go in with one write, then flushed to the disk: a finished line is never
// lost, and two programs adding to one file never mix their lines. A line the
// disk took only part of is cut off again, and a file whose last record was
// torn (no line end, or ending inside a quoted field) has it closed first
// (host/results/torn_record.h): every record stays a record of its own. With
// `makeFolder` (the default log, whose name the program chose) a missing
// folder is made, and a symbolic link in a folder that other users may write
// to is not followed (LockedLogFile::open); else a missing folder is a
// failure, as for every other output, and a link is followed. A device, a FIFO or a
// terminal is written in place, the header before the first record of the
// run (`headerDue`). The failure is "cannot add the result to PATH: REASON".
Failed appendRecord(const std::string& path, std::string_view header, std::string_view record, bool makeFolder,
                    bool& headerDue);

// The same with the lines made for the file as it is: `linesFor` gets the
// file's first line (with its line end; empty for a new or empty file and
// for a stream) and gives the header and the record, so that a file keeps
// the shape it was begun in.
struct RecordLines {
    std::string header;
    std::string record;
    // When set, the file is made anew first: its whole text as `remade` makes
    // it, the record after it, written whole in the file's place (through a
    // temporary beside it) while the old file is still locked. The others
    // waiting for the lock then find the new file under the name and add to it.
    std::function<std::string(std::string_view text)> remade;
};
using LinesFor = std::function<RecordLines(std::string_view firstLine)>;
Failed appendRecord(const std::string& path, const LinesFor& linesFor, bool makeFolder, bool& headerDue);

class ResultsLog final : public context::OutcomeListener {
public:
    using Clock = std::function<std::tm()>;  // the local time of a record

    // `makeFolder`: the log's folder is made when missing (the default log).
    explicit ResultsLog(std::string path, Clock clock = localNow, bool makeFolder = false);

    using FailureListener = std::function<void(const Failure&)>;

    // A failure is told once on stderr, and to the listener (if any) each
    // time a record is not added; the program goes on.
    void tableOutcome(const context::TableOutcome& outcome) override;
    // Who else hears of a record that could not be added (the window's title).
    void tellFailuresTo(FailureListener listener) { failureListener_ = std::move(listener); }
    // Who hears of each record added (the window, which tells the pupil where).
    void tellRecordsTo(std::function<void()> listener) { recordListener_ = std::move(listener); }

    // The shape of a new file (and of a stream), and the pupil's name for a
    // file with a pupil column; a file that exists keeps its format, and
    // gains the pupil column when a pupil is named. `formatAsked`: the format
    // was asked for (--results-format), and a file of the other format says
    // so once.
    void shapeRecords(ResultsShape wanted, std::string pupil, bool formatAsked = false) {
        wanted_ = wanted;
        pupil_ = std::move(pupil);
        formatAsked_ = formatAsked;
    }
    // Who else hears, in Russian, what the log did other than asked: a file
    // that kept its format, a file that gained the pupil column (the window's
    // notice). Each is said once on stderr, in English.
    void tellNoticesTo(std::function<void(const std::string&)> listener) { noticeListener_ = std::move(listener); }

    static std::tm localNow();

private:
    // The lines for a file whose first line is `firstLine`, and what the log
    // says about the shape it takes.
    RecordLines linesFor(std::string_view firstLine, const context::TableOutcome& outcome, const std::tm& when);
    void notice(bool& told, const std::string& english, const std::string& russian);

    std::string path_;
    Clock clock_;
    bool makeFolder_;
    ResultsShape wanted_;
    std::string pupil_;
    bool formatAsked_ = false;
    bool formatTold_ = false, columnTold_ = false;
    bool columnGained_ = false;  // by the record being added
    std::function<void(const std::string&)> noticeListener_;
    bool headerDue_ = true;  // for a stream: the header goes before the run's first record
    bool failureTold_ = false;
    FailureListener failureListener_;
    std::function<void()> recordListener_;
};

// Where the window keeps the log unless told otherwise: results.csv in the
// class's folder where the computer has one (host/files/class_folder.h), else
// $XDG_DATA_HOME/surface-tension/results.csv, or ~/.local/share/... when
// XDG_DATA_HOME is not set (on Windows, in %LOCALAPPDATA%); empty when no
// home folder is known either.
std::string defaultResultsPath();

}  // namespace host
