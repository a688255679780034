// A results log whose last record was torn off (a writer killed, a full
// disk, another program), wherever it was torn: inside a quoted field, after
// a quoted line end, between fields. On Linux and on Windows alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/utf8_path.h"
#include "host/results/results_csv.h"
#include "host/results/results_log.h"
#include "host/results/results_shape.h"
#include "tests/support/headless_run.h"

namespace {

using testing_support::readFile;

std::string writeScratch(const std::string& path, const std::string& contents) {
    std::ofstream(host::pathOfUtf8(path), std::ios::binary) << contents;
    return path;
}

// The number of fields of each record of a CSV text with `separator` between
// fields (RFC 4180: a quoted field may hold separators, doubled quotes and
// line ends).
std::vector<std::size_t> fieldsOfRecords(std::string_view csv, char separator) {
    std::vector<std::size_t> counts;
    std::size_t fields = 1;
    bool quoted = false, begun = false;
    for (const char c : csv) {
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '\n') {
            counts.push_back(fields);
            fields = 1;
            begun = false;
            continue;
        }
        begun = true;
        if (!quoted && c == separator) ++fields;
    }
    if (begun) counts.push_back(fields);
    return counts;
}

TEST(SeparatedFieldCounter, CountsQuotedSeparatorsAndLineEndsAsPartOfAField) {
    EXPECT_EQ(fieldsOfRecords("a,b\r\n\"c,\"\"d\r\ne\",f,g\r\nh", ','), (std::vector<std::size_t>{2, 3, 1}));
    EXPECT_EQ(fieldsOfRecords("a;\"b;c\";d\r\n", ';'), (std::vector<std::size_t>{3}));
    EXPECT_EQ(fieldsOfRecords("", ','), (std::vector<std::size_t>{}));
}

// One record of the log of `shape` whose second field is `second`, the rest plain numbers.
std::string recordOf(const host::ResultsShape& shape, const std::string& second) {
    const char separator = shape.format == host::ResultsFormat::excel ? ';' : ',';
    const auto fields = fieldsOfRecords(host::resultsHeader(shape), separator).at(0);
    std::vector<std::string> values = {"2026-12-25 10:47:03", second};
    values.resize(fields, "0.125");
    return host::lineOf(values, shape.format);
}

// A torn last record, however it was torn, leaves the next record a record
// of its own, and every record the header's number of fields; the torn bytes
// stay, and a whole file gets nothing before the next record.
TEST(TornResultsRecords, AreClosedBeforeTheNextOne) {
    const host::ResultsShape standard{}, excel{host::ResultsFormat::excel, false};
    const std::string quotedLineEnd = recordOf(standard, "a\r\nb"), whole = recordOf(standard, "1,5");
    struct Torn {
        const char* name;
        host::ResultsShape shape;
        std::string tail;     // after the header
        std::size_t records;  // with the header and the record added
    };
    const std::vector<Torn> cases = {
        {"inside a quoted field", standard, "2026-12-25 10:47:03,\"1,", 3},
        // (A tail that ends just after a quoted line end is taken as whole: a
        // file that ends with a line end is not read through, and no record
        // the program writes holds a line end inside a field.)
        {"past a quoted line end", standard, "2026-12-25 10:47:03,\"1\r\nb", 3},
        {"after a doubled quote", standard, "2026-12-25 10:47:03,\"say \"\"", 3},
        {"after a closing quote", standard, "2026-12-25 10:47:03,\"1,5\"", 3},
        {"between fields", standard, "2026-12-25 10:47:03,1,", 3},
        {"after the CR of a line end", standard, whole.substr(0, whole.size() - 1), 3},
        {"whole, a quoted line end in it", standard, quotedLineEnd, 3},
        {"inside a quoted field of the excel form", excel, "2026-12-25 10:47:03;\"1;", 3},
    };
    const auto dir = testing_support::freshTempDir("torn-records");
    for (const auto& torn : cases) {
        const auto header = host::resultsHeader(torn.shape);
        const auto record = recordOf(torn.shape, "1,5");
        const auto log = writeScratch(dir + "/log.csv", header + torn.tail);
        bool headerDue = true;
        EXPECT_FALSE(host::appendRecord(log, header, record, false, headerDue)) << torn.name;
        const auto text = readFile(log);
        EXPECT_TRUE(text.starts_with(header + torn.tail)) << torn.name << ": the torn bytes went";
        EXPECT_TRUE(text.ends_with(record)) << torn.name;
        const char separator = torn.shape.format == host::ResultsFormat::excel ? ';' : ',';
        const auto counts = fieldsOfRecords(text, separator);
        EXPECT_EQ(counts.size(), torn.records) << torn.name << ":\n" << text;
        for (std::size_t row = 0; row < counts.size(); ++row)
            EXPECT_EQ(counts[row], counts.front()) << torn.name << ": record " << row + 1 << " of\n" << text;
    }
}

}  // namespace
