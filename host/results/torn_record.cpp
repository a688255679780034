#include "host/results/torn_record.h"

#include "host/results/results_shape.h"

namespace host {

void TornRecordRepair::endRecord() {
    if (headerFields_ == 0) headerFields_ = fields_;
    fields_ = 1;
    recordBegun_ = false;
}

// A quote opens or closes a quoted field; a doubled one inside closes and
// opens it again, which comes to the same.
void TornRecordRepair::read(std::string_view bytes) {
    for (const char c : bytes) {
        lastWasCarriageReturn_ = c == '\r';
        if (c == '"') quoted_ = !quoted_;
        if (!quoted_ && c == '\n') {
            endRecord();
            continue;
        }
        recordBegun_ = true;
        if (!quoted_ && c == separator_) ++fields_;
    }
}

std::string TornRecordRepair::repair() const {
    if (!recordBegun_) return {};
    // Cut after the CR of its CRLF: the record itself was whole as written.
    if (!quoted_ && lastWasCarriageReturn_) return "\n";
    std::string added;
    if (quoted_) added += '"';
    if (fields_ < headerFields_) added.append(headerFields_ - fields_, separator_);
    return added + "\r\n";
}

char separatorOfLog(std::string_view firstLine) { return firstLine.starts_with(kByteOrderMark) ? ';' : ','; }

}  // namespace host
