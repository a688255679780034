// The lab report's page: what it says of the water's result and of a
// verdict, that its numbers are the results log's, that every text is
// escaped, and that it loads nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "host/report/html_text.h"
#include "host/report/report_page.h"
#include "host/report/session_report.h"
#include "host/results/results_csv.h"
#include "host/results/results_shape.h"
#include "tests/report/outcomes.h"
#include "tests/support/headless_run.h"

namespace {

using testing_support::outcomeOfCells;

// Renders whole report pages from made-up table outcomes and searches the HTML for exact
// fragments. Outcomes built from eight cell texts, four values and then their four errors, go
// through `pageOf`, which stamps each with the fixed time of `nineFive` and hands them to
// `host::reportPage`; `holds` then looks for a piece of the page. Tests that need the asked flag
// or a refusal call `reportPage` directly. The last tests drive `SessionReport`, which keeps its
// own entries and writes the page to a file at each outcome.
context::TableOutcome water() {
    auto outcome = outcomeOfCells({"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"});
    outcome.resultLine = "K\x01";  // the table's line holds the plus-minus as its byte
    return outcome;
}

// `tm` counts years from 1900 and months from 0, so month 8 is September and the page prints
// 01.09.2026, 09:05. The seconds appear only in the report's file name, as 090507.
std::tm nineFive() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 8;
    t.tm_mday = 1;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

// The asked flag is left at its default, so an empty pupil gives a page with no pupil's line. A
// refused page is recorded as a test failure and returned as an empty string, since a fatal gtest
// assertion can't stand in a function that returns a value.
std::string pageOf(const std::vector<context::TableOutcome>& outcomes, const std::string& pupil = {},
                   double temperature = 20) {
    std::vector<host::ReportEntry> entries;
    for (const auto& outcome : outcomes) entries.push_back({outcome, nineFive()});
    const auto page = host::reportPage({pupil, nineFive(), temperature}, entries);
    EXPECT_TRUE(page) << page.failure().message;
    return page ? *page : std::string();
}

bool holds(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

TEST(ReportPage, TheWatersResultWithItsAnalysis) {
    const auto page = pageOf({water()});
    // The figures hang together: 0,010 + 0,091 + 0,007 + 0,020 is 0,128, shown as 13 %; the error
    // 9,177 rounds to 9 and σ to the same place, 72. The table's 72,74 lies between 63 and 81,
    // hence the sentence on agreement, and ΔX gives 0,091 of 0,128, about 71 %.
    for (const std::string text :
         {"(72 ± 9) мН/м", "ε = 13 %", "72,74 мН/м",
          "Результат совпадает с табличным значением в пределах погрешности.",
          "Наибольший вклад в погрешность даёт ΔX: 71 % от ε.", "<html lang=\"ru\">", "m, г", "ΔX, см", "L, см",
          "ΔX&#39;, см", "= 10 г · 9,81 м/с² · 1,1 см / (2 · 5 см · 15 см) ≈ 71,93 мН/м",
          "= 0,1/10 + 0,1/1,1 + 0,1/15 + 0,1/5 = 0,010 + 0,091 + 0,007 + 0,020 ≈ 0,128", "≈ 9,177 мН/м",
          "<samp>K±</samp>", "<svg", "σ, мН/м", "71 % от ε)", "@page { size: A4; margin: 12mm; }", "01.09.2026, 09:05"})
        EXPECT_TRUE(holds(page, text)) << text;
    EXPECT_FALSE(holds(page, "Ученик")) << "no pupil given, no line for one";
}

// The value and error cells of the measurements, as the results log's
// record has them, a comma for the point.
TEST(ReportPage, TheMeasurementsAreTheResultsLogsFigures) {
    // The second table has values without a leading zero and an empty error cell, so the page must
    // show such cells just as the log does.
    for (const auto& cells : std::vector<std::array<std::string, 8>>{
             {"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"},
             {"2.5", ".35", "12.25", "3", ".05", "", ".2", "0.1"},
         }) {
        const auto outcome = outcomeOfCells(cells);
        const auto page = pageOf({outcome});
        // The record is parsed back from CSV, so the expected figures come from the log's own
        // writer and not from numbers typed here.
        const auto records = host::csvRecords(host::resultsRecord(outcome, nineFive()));
        ASSERT_EQ(records.size(), 1u);
        const auto& fields = records[0];
        std::string values = "значение</th>", errors = "погрешность</th>";
        // Fields 9 to 12 are the four values, 13 to 16 their errors, 17 σ and 18 its error. A
        // column added to the log before these shifts the indexes here.
        for (std::size_t i = 9; i < 13; ++i) values += "<td>" + fields[i] + "</td>";
        for (std::size_t i = 13; i < 17; ++i) errors += "<td>" + fields[i] + "</td>";
        for (auto* row : {&values, &errors})
            for (auto& c : *row)
                if (c == '.') c = ',';
        // The heading's end and the four cells are sought as one string, so a cell out of order,
        // or a space between cells, fails the test.
        EXPECT_TRUE(holds(page, values)) << values;
        EXPECT_TRUE(holds(page, errors)) << errors;
        std::string sigma = fields[17], error = fields[18];
        for (auto* figure : {&sigma, &error})
            for (auto& c : *figure)
                if (c == '.') c = ',';
        // The closing tag pins the end of the figure; without it a longer number that starts with
        // the same digits would pass.
        EXPECT_TRUE(holds(page, "≈ " + sigma + " мН/м</p>")) << sigma;
        EXPECT_TRUE(holds(page, "≈ " + error + " мН/м</p>")) << error;
    }
}

TEST(ReportPage, AVerdictNamesWhatWasMissingAndHasNoPictures) {
    // Only the second cell, the value of ΔX, is empty, so it is the one quantity both sentences
    // below may name.
    auto verdict = outcomeOfCells({"10", "", "15", "5", ".1", ".1", ".1", ".1"});
    verdict.verdict = "\x8a";  // К in code page 866
    const auto page = pageOf({verdict});
    EXPECT_TRUE(holds(page, "Без результата 1")) << page;
    EXPECT_TRUE(holds(page, "<samp>К</samp>"));
    EXPECT_TRUE(holds(page, "Коэффициент не вычислен: не задано значение ΔX."));
    EXPECT_TRUE(holds(page, "Пустые ячейки: значение ΔX."));
    EXPECT_FALSE(holds(page, "<svg"));
}

TEST(ReportPage, TheNewestResultComesFirst) {
    auto first = water();
    auto second = outcomeOfCells({"10", "", "15", "5", ".1", ".1", ".1", ".1"});
    const auto page = pageOf({first, second});
    // Results and verdicts share one count in the order they were entered, so the second entry is
    // number 2 though it is the first without a result.
    const auto newest = page.find("Без результата 2"), older = page.find("Результат 1,");
    // `npos` is the largest position, so a missing older result would satisfy the comparison
    // below; both are checked first.
    ASSERT_NE(newest, std::string::npos);
    ASSERT_NE(older, std::string::npos);
    EXPECT_LT(newest, older);
}

// The pupil's line: the name when there is one, "не указан" when the pupil
// was asked and gave none, no line when nobody asked (a run without a name).
TEST(ReportPage, ThePupilsLineSaysWhoOrThatNoNameWasGiven) {
    struct Case {
        std::string pupil;
        bool asked;
        std::string line;  // empty: no line
    };
    // The flag matters only for an empty name: the second case shows that a given name is printed
    // even when nobody asked.
    const std::vector<Case> cases = {
        {"Иванова Мария, 7Б", true, "<p>Ученик: <strong>Иванова Мария, 7Б</strong></p>"},
        {"Иванова Мария, 7Б", false, "<p>Ученик: <strong>Иванова Мария, 7Б</strong></p>"},
        {"", true, "<p>Ученик: не указан</p>"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        // Each case runs on a page with no outcomes and on one with a result, since the line must
        // not depend on there being anything to report.
        for (const auto& outcomes : {std::vector<context::TableOutcome>{}, std::vector{water()}}) {
            std::vector<host::ReportEntry> entries;
            for (const auto& outcome : outcomes) entries.push_back({outcome, nineFive()});
            const auto page = host::reportPage({c.pupil, nineFive(), 20, c.asked}, entries);
            ASSERT_TRUE(page) << page.failure().message;
            SCOPED_TRACE(c.pupil + (c.asked ? " asked" : " not asked"));
            if (c.line.empty()) EXPECT_FALSE(holds(*page, "Ученик"));
            else EXPECT_TRUE(holds(*page, c.line + "\n<p>Дата: ")) << "the line stands just before the date";
        }
    }
}

TEST(ReportPage, ThePupilsNameAndEveryTextAreEscaped) {
    // The last two bytes are a control character and a byte that no UTF-8 text holds; each becomes
    // one U+FFFD, the bytes EF BF BD. In the table's result line the same byte 01 is shown as the
    // plus-minus instead.
    const auto page = pageOf({water()}, "Петров <script>alert('&')</script> \"7Б\"\x01\xff");
    EXPECT_TRUE(holds(page,
                      "Ученик: <strong>Петров &lt;script&gt;alert(&#39;&amp;&#39;)&lt;/script&gt; "
                      "&quot;7Б&quot;\xEF\xBF\xBD\xEF\xBF\xBD</strong>"))
        << page;
    EXPECT_FALSE(holds(page, "<script"));
    EXPECT_EQ(host::htmlEscaped("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#39;");
    EXPECT_EQ(host::htmlEscaped("ΔX\n\t"), "ΔX\n\t") << "UTF-8 and line ends stay";
    const std::string replaced = "\xEF\xBF\xBD";
    // Five bytes go in and five replacement marks come out: each byte of a malformed sequence is
    // replaced singly, not the sequence as a whole.
    EXPECT_EQ(host::htmlEscaped("\xC0\x80\xED\xA0\x80"), replaced + replaced + replaced + replaced + replaced)
        << "overlong and surrogate forms are no UTF-8";
}

// Nothing to fetch: no address, no source, no script; the policy says so.
TEST(ReportPage, ItLoadsNothing) {
    // One outcome has a result and the other has every cell empty, so both kinds of section are
    // searched.
    const auto page = pageOf({water(), outcomeOfCells({"", "", "", "", "", "", "", ""})}, "Иванов");
    // The policy's own element is the one "http" allowed.
    EXPECT_FALSE(holds(std::regex_replace(page, std::regex("<meta http-equiv="), "<meta "), "http"))
        << "no address at all";
    EXPECT_FALSE(std::regex_search(page, std::regex("src\\s*=", std::regex::icase)));
    EXPECT_FALSE(std::regex_search(page, std::regex("<(script|link|img|iframe|object)", std::regex::icase)));
    EXPECT_TRUE(holds(page, "content=\"default-src 'none'; style-src 'unsafe-inline'; img-src data:\""));
}

TEST(ReportPage, TheRoomsTemperatureSetsTheTableValueAndIsChecked) {
    EXPECT_TRUE(holds(pageOf({water()}, {}, 30), "Табличное значение при 30 °C: 71,19 мН/м."));
    std::vector<host::ReportEntry> none;
    // Temperatures of 101 and -1 are refused whether or not there are outcomes to print.
    EXPECT_FALSE(host::reportPage({"", nineFive(), 101}, none));
    EXPECT_FALSE(host::reportPage({"", nineFive(), -1}, {{water(), nineFive()}}));
}

TEST(SessionReport, WritesTheWholePageAtEachOutcomeAndTellsAFailure) {
    const std::string dir = testing_support::freshTempDir("session-report");
    // The clock is passed as a function, and `nineFive` returns the same time at each call, so the
    // times on the page don't vary between runs.
    host::SessionReport report(dir + "/r.html", "Иванов", 20, nineFive, true);
    int written = 0;
    std::vector<std::string> failures;
    report.tellWritesTo([&] { ++written; });
    report.tellFailuresTo([&](const host::Failure& failure) { failures.push_back(failure.message); });
    report.tableOutcome(water());
    EXPECT_EQ(written, 1);
    // The file must equal the page held in memory byte for byte, and the callback must have run
    // once for the one outcome.
    EXPECT_EQ(testing_support::readFile(dir + "/r.html"), *report.page());
    report.tableOutcome(water());
    EXPECT_TRUE(holds(testing_support::readFile(dir + "/r.html"), "Результат 2,"));

    // The folder doesn't exist, so the write fails. Both reports add to the same `failures`, so
    // the size of 1 below also proves that the first report told of none.
    host::SessionReport nowhere(dir + "/no-folder/r.html", "", 20, nineFive, true);
    nowhere.tellFailuresTo([&](const host::Failure& failure) { failures.push_back(failure.message); });
    nowhere.tableOutcome(water());
    ASSERT_EQ(failures.size(), 1u);
    // `rfind` from position 0 tests how the message starts; the reason after the colon is left
    // open.
    EXPECT_EQ(failures[0].rfind("cannot write " + dir + "/no-folder/r.html: ", 0), 0u) << failures[0];
}

TEST(SessionReport, TheWindowsReportIsBesideTheResultsLogNamedAfterTheSessionsStart) {
    EXPECT_EQ(host::sessionReportPath("/data/surface-tension/results.csv", nineFive()),
              "/data/surface-tension/report-20260901-090507.html");
    // A log path without a folder yields an empty report path.
    EXPECT_EQ(host::sessionReportPath("results.csv", nineFive()), "");
}

}  // namespace
