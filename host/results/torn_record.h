// What the end of a CSV file needs before a record is added to it, when its
// last record was torn off (a writer killed, a disk full, another program):
// the file is read from its start, quotes and all, because a line end inside
// a quoted field is no record's end.
//
// The torn record is closed, never cut: its quote is closed, the fields it
// lacks against the first record (the header) are added empty, and it gets
// its line end. Every byte on the disk stays (a line another program wrote,
// or a file that is not the program's own, loses nothing), and every record
// then has the header's number of fields, so a spreadsheet or a CSV reader
// takes the next record as a record of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

class TornRecordRepair {
public:
    // `separator`: ',' for the standard log, ';' for the excel form.
    explicit TornRecordRepair(char separator) : separator_(separator) {}

    // The file's next bytes, in order from its first.
    void read(std::string_view bytes);

    // What to add at the end so that its last record is whole: nothing when
    // the file is empty or ends with a record's line end, only the LF when
    // it ends with the CR of one.
    std::string repair() const;

private:
    void endRecord();

    char separator_;
    bool quoted_ = false;
    bool lastWasCarriageReturn_ = false;
    bool recordBegun_ = false;
    std::size_t fields_ = 1;
    std::size_t headerFields_ = 0;  // 0 until the first record has ended
};

// The separator of a results log by its first line: ';' after a byte-order
// mark (the excel form), else ','.
char separatorOfLog(std::string_view firstLine);

}  // namespace host
