// The lab report's options headless (--report, --pupil, --temperature) and
// the results log's spreadsheet format and pupil column.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "host/results/results_csv.h"
#include "host/results/results_shape.h"
#include "tests/support/headless_run.h"

using display::ExitStatus;

namespace {

using testing_support::freshTempDir;
using testing_support::kPastTitle;
using testing_support::lines;
using testing_support::readFile;
using testing_support::runProgramCommand;

// Eight cells, each closed by Enter, then Down and Enter to finish the table. Each pass through
// these keys adds one record to the log, which is what the line counts below rely on.
const std::string kWater = kPastTitle +
                           "{Down}{Down}{Enter}10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}"
                           "{Enter}";

// The fields of one CSV line with `separator`, quotes taken off (the parse
// a spreadsheet does).
std::vector<std::string> fieldsOf(const std::string& line, char separator) {
    // Begins with one empty field, so an empty line gives one field and n separators outside
    // quotes give n + 1.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside quotes stands for one, and `++i` steps over its second half. This
        // has to be tested before the single quote, which would otherwise close the field:
        // `"7""Б"""` gives `7"Б"`. Line ends outside quotes are dropped, so the "\r" that `lines`
        // leaves on a row never reaches the last field.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += line[++i];
        else if (c == '"') quoted = !quoted;
        else if (!quoted && c == separator) fields.emplace_back();
        else if (quoted || (c != '\r' && c != '\n')) fields.back() += c;
    }
    return fields;
}

std::string withCommas(std::string text) {
    // Replaces every dot, so "71.93" becomes "71,93"; the caller passes only fields made of digits
    // and dots, since a dot in text must stay.
    for (auto& c : text)
        if (c == '.') c = ',';
    return text;
}

// What a spreadsheet reads as a number: digits with one comma.
bool readsAsANumber(const std::string& text) {
    // With no comma both searches give npos and compare equal, so "15" passes, as does "71,93";
    // "1,2,3" fails because its first and last commas differ. Empty text is no number.
    return !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos &&
           text.find(',') == text.rfind(',');
}

TEST(ResultsFormat, TheSpreadsheetsFileHoldsTheSameFieldsWithCommas) {
    const std::string dir = freshTempDir("excel");
    // Two passes in one run, the second without the script's first two characters, make two
    // records under one header: three lines in each file.
    const std::string keys = kWater + " " + kWater.substr(2);
    // The same keys go to both formats, so the files can differ only in how they are written and
    // in the time of writing.
    for (const auto& [file, format] : {std::pair{"/plain.csv", "standard"}, std::pair{"/excel.csv", "excel"}})
        EXPECT_EQ(runProgramCommand({"--headless", "--results", dir + file, "--results-format", format, "--keys", keys})
                      .exitStatus,
                  ExitStatus::keysRanOut);
    const auto plain = lines(readFile(dir + "/plain.csv"));
    const std::string excelText = readFile(dir + "/excel.csv");
    ASSERT_EQ(excelText.rfind("\xEF\xBB\xBF", 0), 0u) << "a byte-order mark first";
    // The mark is three bytes long; left in place it would become part of the first heading and
    // spoil the comparison.
    const auto excel = lines(excelText.substr(3));
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(excel.size(), plain.size());
    // `lines` takes off the "\n" but leaves the "\r", so one "\n" restores the header's own
    // ending.
    EXPECT_EQ(plain[0] + "\n", host::resultsHeader()) << "the default stays as it was";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto ours = fieldsOf(excel[i], ';'), theirs = fieldsOf(plain[i], ',');
        // Equal counts are needed before the loops below index both rows with the same `f`.
        ASSERT_EQ(ours.size(), theirs.size()) << excel[i];
        // A record's first field is when its run wrote it: the two runs may
        // straddle a second, so both need only read as a time.
        if (i > 0) {
            for (const auto& when : {ours[0], theirs[0]})
                EXPECT_TRUE(std::regex_match(when, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << when;
        }
        // The header is compared from its first field, records from the second, as the first is
        // the time checked above.
        for (std::size_t f = i == 0 ? 0 : 1; f < ours.size(); ++f) {
            // An empty field counts as a number here, harmlessly: changing dots to commas leaves
            // it empty.
            const bool number = theirs[f].find_first_not_of("0123456789.") == std::string::npos;
            // The spreadsheet's headings are the same in Russian.
            const std::string expected = i == 0   ? host::russianHeading(theirs[f])
                                         : number ? withCommas(theirs[f])
                                                  : theirs[f];
            EXPECT_EQ(ours[f], expected) << "line " << i << " field " << f;
        }
    }
    const auto record = fieldsOf(excel[1], ';');
    // Indices count from zero. The loop above compares against the plain file, so this checks
    // separately that measured values really have a form a spreadsheet takes as numbers.
    for (const std::size_t f : {9u, 10u, 13u, 17u, 18u}) EXPECT_TRUE(readsAsANumber(record[f])) << record[f];
    EXPECT_EQ(record[17], "71,93");
    EXPECT_NE(excelText.find("\r\n"), std::string::npos);
}

TEST(ResultsFormat, APupilsColumnInANewFileAndNoneUnasked) {
    const std::string dir = freshTempDir("pupil");
    // Adds one record to `file` with the options in `more` and returns all the file's lines, so a
    // repeated call on one file shows what the earlier runs left as well.
    const auto run = [&](const std::string& file, std::vector<std::string> more) {
        std::vector<std::string> arguments{"--headless", "--results", dir + file, "--keys", kWater};
        arguments.insert(arguments.end(), more.begin(), more.end());
        EXPECT_EQ(runProgramCommand(arguments).exitStatus, ExitStatus::keysRanOut);
        return lines(readFile(dir + file));
    };
    // A new file with a pupil: the new header, the name last.
    auto rows = run("/new.csv", {"--pupil", "Иванов, 7\"Б\""});
    ASSERT_EQ(rows.size(), 2u);
    // The header ends in "\r\n"; those two characters are cut off so that the new heading goes
    // before the line end, not after it.
    EXPECT_EQ(rows[0] + "\n", host::resultsHeader().substr(0, host::resultsHeader().size() - 2) + ",pupil\r\n");
    // This name holds both the separator and quotes, so it comes back whole only if the field was
    // quoted and its inner quotes doubled.
    EXPECT_EQ(fieldsOf(rows[1], ',').back(), "Иванов, 7\"Б\"");
    // The same file without a pupil: an empty last field, the shape kept.
    rows = run("/new.csv", {});
    ASSERT_EQ(rows.size(), 3u);
    // A record without a pupil still needs its last separator, or it would be one field shorter
    // than the header.
    EXPECT_EQ(fieldsOf(rows[2], ',').size(), fieldsOf(rows[0], ',').size());
    EXPECT_EQ(fieldsOf(rows[2], ',').back(), "");
    // A file begun without a pupil keeps its shape while no pupil is named.
    run("/old.csv", {});
    rows = run("/old.csv", {});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0] + "\n", host::resultsHeader());
    // A spreadsheet's file keeps its format when the default is asked for.
    run("/excel.csv", {"--results-format", "excel", "--pupil", "Сидоров"});
    rows = run("/excel.csv", {});
    ASSERT_EQ(rows.size(), 3u);
    // The byte-order mark is still on the first row here, which does not matter as only its fields
    // are counted. Splitting on ';' shows that the second run, given no format, followed the file.
    EXPECT_EQ(fieldsOf(rows[2], ';').size(), fieldsOf(rows[0], ';').size()) << rows[2];
    EXPECT_EQ(fieldsOf(rows[1], ';').back(), "Сидоров");
}

// A pupil named for a log begun without the column is never left out: the
// file gains the column (the earlier lines an empty field), and says so once.
TEST(ResultsFormat, ALogBegunWithoutAPupilGainsTheColumnForTheFirstName) {
    const std::string dir = freshTempDir("gains-pupil");
    for (const std::string format : {"standard", "excel"}) {
        const std::string file = dir + "/" + format + ".csv";
        const char separator = format == "excel" ? ';' : ',';
        // Returns what the run wrote to stderr, so that a test can require silence as well as a
        // notice.
        const auto run = [&](std::vector<std::string> more) {
            std::vector<std::string> arguments{"--headless", "--results",        file,  "--keys",
                                               kWater,       "--results-format", format};
            arguments.insert(arguments.end(), more.begin(), more.end());
            const auto result = runProgramCommand(arguments);
            EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
            return result.stderrText;
        };
        EXPECT_EQ(run({}), "");
        // Has to be read before the next run, which rewrites the file with the new column.
        const std::string before = readFile(file);
        const std::string told = run({"--pupil", "Петров 7Б"});
        EXPECT_NE(told.find(file + " has gained the column \"pupil\""), std::string::npos) << told;
        EXPECT_EQ(run({"--pupil", "Сидорова"}), "") << "said once, when the column came";
        const std::string after = readFile(file);
        // Only the spreadsheet's file begins with the three-byte mark, so the standard one is
        // split from its first byte.
        auto rows = lines(after.substr(format == "excel" ? 3 : 0));
        // The header and one record from each of the three runs: rewriting the file must neither
        // lose nor repeat a line.
        ASSERT_EQ(rows.size(), 4u) << after;
        EXPECT_EQ(fieldsOf(rows[0], separator).back(), format == "excel" ? "ученик" : "pupil");
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(fieldsOf(rows[i], separator).size(), fieldsOf(rows[0], separator).size()) << rows[i];
        EXPECT_EQ(fieldsOf(rows[1], separator).back(), "");
        EXPECT_EQ(fieldsOf(rows[2], separator).back(), "Петров 7Б");
        EXPECT_EQ(fieldsOf(rows[3], separator).back(), "Сидорова");
        // The earlier line is as it was but for its new empty field.
        const auto beforeRows = lines(before.substr(format == "excel" ? 3 : 0));
        // Rows keep their "\r", so the new separator belongs just before it: a row ending "x\r"
        // must now end "x,\r", or "x;\r" in the spreadsheet's format. All else in the line has to
        // match byte for byte.
        EXPECT_EQ(rows[1], beforeRows[1].substr(0, beforeRows[1].size() - 1) + separator + "\r");
    }
}

// A format asked for that is not the file's: the file keeps its own, and says so.
TEST(ResultsFormat, AFormatOtherThanTheFilesIsFollowedAsTheFileIsAndSaidOnce) {
    const std::string dir = freshTempDir("format-kept");
    // Each case begins the file in `first` and then asks for `second`, so keeping the format is
    // checked in both directions.
    for (const auto& [first, second, words] :
         {std::tuple{"standard", "excel", "keeps its format, the standard one"},
          std::tuple{"excel", "standard", "keeps its format, the spreadsheet's"}}) {
        const std::string file = dir + "/" + first + ".csv";
        const auto run = [&](const char* format) {
            return runProgramCommand({"--headless", "--results", file, "--results-format", format, "--keys", kWater});
        };
        // The run that creates the file has nothing to report; the notice is due only when the
        // format asked for differs from the file's.
        EXPECT_EQ(run(first).stderrText, "");
        const auto kept = run(second);
        EXPECT_EQ(kept.exitStatus, ExitStatus::keysRanOut);
        EXPECT_NE(kept.stderrText.find(file + " " + words), std::string::npos) << kept.stderrText;
        const std::string text = readFile(file);
        const bool excel = std::string(first) == "excel";
        EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0) == 0, excel) << "the byte-order mark as the file began";
        const auto rows = lines(text);
        ASSERT_EQ(rows.size(), 3u);
        // A record added in the other format would split into a different number of fields than
        // the header on the file's own separator.
        EXPECT_EQ(fieldsOf(rows[2], excel ? ';' : ',').size(), fieldsOf(rows[0], excel ? ';' : ',').size());
        // True when the value is found: the decimal sign too must be the file's, "71,93" or
        // "71.93", not that of the format asked for.
        EXPECT_EQ(rows[2].find(excel ? "71,93" : "71.93") == std::string::npos, false) << rows[2];
    }
}

TEST(ReportOption, HeadlessWritesTheSessionsReportAtTheEnd) {
    const std::string dir = freshTempDir("report");
    // The pupil's name has angle brackets on purpose, to see them escaped in the page, and the
    // keys enter two results so that a second experiment must appear.
    const auto result = runProgramCommand({"--headless", "--report", dir + "/r.html", "--pupil", "Иванов <7Б>",
                                           "--temperature", "25", "--keys", kWater + " " + kWater.substr(2)});
    EXPECT_EQ(result.exitStatus, ExitStatus::keysRanOut) << result.stderrText;
    const auto page = readFile(dir + "/r.html");
    EXPECT_NE(page.find("Иванов &lt;7Б&gt;"), std::string::npos);
    EXPECT_NE(page.find(">Опыт 2</th>"), std::string::npos);
    // The reference value follows the temperature given, 71,97 at 25 °C, with a decimal comma and
    // no-break spaces before the units, which the search text must contain exactly.
    EXPECT_NE(page.find("табличным значением 71,97\u00a0мН/м при 25\u00a0°C"), std::string::npos);
    // The measured 71.93 is shown as 72, rounded to whole units like its error of 9.
    EXPECT_NE(page.find("(72 ± 9)\u00a0мН/м"), std::string::npos);
    // The value "none" must be accepted and must not change how the run ends.
    EXPECT_EQ(runProgramCommand({"--headless", "--report", "none", "--keys", kWater}).exitStatus,
              ExitStatus::keysRanOut);
}

TEST(ReportOption, AReportThatCannotBeWrittenEndsWithStatusOne) {
    const std::string dir = freshTempDir("report-unwritable");
    // The folder "none" is not created by the test, so the report has no place to go. The keys are
    // good, so the failed write alone accounts for the status.
    const auto result = runProgramCommand({"--headless", "--report", dir + "/none/r.html", "--keys", kWater});
    EXPECT_EQ(result.exitStatus, ExitStatus::fileUnusable);
    // The text is matched up to the colon and space; the reason after them is left open.
    EXPECT_NE(result.stderrText.find("cannot write " + dir + "/none/r.html: "), std::string::npos) << result.stderrText;
}

TEST(ReportOption, ABadTemperatureOrFormatIsRefused) {
    // Just past each end of the range, a word that number parsers may accept, and a number with
    // letters after it. Where `said` is only the quoted value, the check is that the message
    // repeats what was typed.
    for (const auto& [option, value, said] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"--temperature", "101", "--temperature takes a number of degrees from 0 to 100, not '101'"},
             {"--temperature", "-1", "not '-1'"},
             {"--temperature", "nan", "not 'nan'"},
             {"--temperature", "20C", "not '20C'"},
             {"--results-format", "xlsx", "--results-format takes standard or excel, not 'xlsx'"},
         }) {
        const auto result = runProgramCommand({"--headless", option, value, "--keys", " "});
        EXPECT_EQ(result.exitStatus, ExitStatus::badCommandLine) << option << " " << value;
        EXPECT_NE(result.stderrText.find(said), std::string::npos) << result.stderrText;
    }
    // Both ends of the range belong to it, and fractions are allowed.
    for (const std::string value : {"0", "100", "22.5"})
        EXPECT_EQ(runProgramCommand({"--headless", "--temperature", value, "--keys", " "}).exitStatus,
                  ExitStatus::keysRanOut)
            << value;
}

}  // namespace
