// The window's report names its file itself: never the file of another
// report of the same minute, never a file or a link that was there first,
// and written anew only in the place of the file it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/files/utf8_path.h"
#include "host/report/html_text.h"
#include "host/report/session_report.h"
#include "tests/report/outcomes.h"
#include "tests/support/headless_run.h"

namespace {

namespace fs = std::filesystem;

using host::pathOfUtf8;
using testing_support::freshTempDir;
using testing_support::readFile;

context::TableOutcome water() {
    return testing_support::outcomeOfCells({"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"});
}

std::tm tenFifteen() {
    std::tm t{};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 4;
    t.tm_hour = 10;
    t.tm_min = 15;
    t.tm_sec = 30;
    return t;
}

// A report of the window's kind: it names itself in `folder`.
std::unique_ptr<host::SessionReport> reportIn(const std::string& folder, const std::string& pupil) {
    auto report = std::make_unique<host::SessionReport>("", pupil, 20, tenFifteen, true);
    report->nameItselfIn(folder, tenFifteen());
    return report;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string nameOf(const std::string& path) { return host::utf8OfPath(pathOfUtf8(path).filename()); }

TEST(OwnReportFile, ReportsOfOneMinuteInOneFolderEachHaveTheirOwnFile) {
    const std::string dir = freshTempDir("own-reports");
    std::vector<std::unique_ptr<host::SessionReport>> reports;
    for (const std::string pupil : {"Иванова Мария", "Петров Пётр", "Иванова Мария", ""})
        reports.push_back(reportIn(dir, pupil));
    for (auto& report : reports) {
        EXPECT_EQ(report->path(), "") << "named only when first written";
        report->tableOutcome(water());
    }
    const std::vector<std::string> names{"отчёт-Иванова_Мария-2027-01-04-1015.html",
                                         "отчёт-Петров_Пётр-2027-01-04-1015.html",
                                         "отчёт-Иванова_Мария-2027-01-04-1015-2.html", "отчёт-2027-01-04-1015.html"};
    const std::vector<std::string> pupils{"Иванова Мария", "Петров Пётр", "Иванова Мария", ""};
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(nameOf(reports[i]->path()), names[i]);
        // Each holds its own pupil; a second result rewrites the same file.
        reports[i]->tableOutcome(water());
        EXPECT_EQ(nameOf(reports[i]->path()), names[i]);
        const std::string page = readFile(reports[i]->path());
        EXPECT_EQ(page, *reports[i]->page());
        for (const std::string pupil : {"Иванова Мария", "Петров Пётр"})
            EXPECT_EQ(holds(page, host::htmlEscaped(pupil)), pupil == pupils[i]) << names[i] << ": " << pupil;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(pathOfUtf8(dir)), fs::directory_iterator()), 4);
}

// What another program puts under the report's name after the report wrote
// it is left alone: the report takes a new name.
TEST(OwnReportFile, AFileThatTookTheReportsNameStaysAndTheReportMoves) {
    const std::string dir = freshTempDir("own-report-replaced");
    auto report = reportIn(dir, "Сидоров");
    report->tableOutcome(water());
    const std::string first = report->path();
    // Another program's file takes the name (made beside it, then renamed over it).
    ASSERT_FALSE(host::writeFile(dir + "/other.html", "someone else's\n"));
    fs::rename(pathOfUtf8(dir + "/other.html"), pathOfUtf8(first));
    report->tableOutcome(water());
    EXPECT_EQ(readFile(first), "someone else's\n");
    EXPECT_EQ(nameOf(report->path()), "отчёт-Сидоров-2027-01-04-1015-2.html");
    EXPECT_EQ(readFile(report->path()), *report->page());
    // A report removed meanwhile is written again, under a name nobody has.
    fs::remove(pathOfUtf8(report->path()));
    report->tableOutcome(water());
    EXPECT_EQ(nameOf(report->path()), "отчёт-Сидоров-2027-01-04-1015-2.html");
    EXPECT_EQ(readFile(report->path()), *report->page());
}

#ifndef _WIN32
// A link under the report's name, before its first write or after, is
// never written through: its target stays as it was.
TEST(OwnReportFile, ALinkUnderTheReportsNameIsNeverFollowed) {
    const std::string dir = freshTempDir("own-report-links");
    const std::string target = freshTempDir("own-report-link-target") + "/precious.txt";
    ASSERT_FALSE(host::writeFile(target, "precious\n"));
    const std::string firstName = dir + "/отчёт-Лис-2027-01-04-1015.html";
    fs::create_symlink(pathOfUtf8(target), pathOfUtf8(firstName));
    auto report = reportIn(dir, "Лис");
    report->tableOutcome(water());
    EXPECT_EQ(nameOf(report->path()), "отчёт-Лис-2027-01-04-1015-2.html");
    const std::string own = report->path();
    fs::remove(pathOfUtf8(own));
    fs::create_symlink(pathOfUtf8(target), pathOfUtf8(own));
    report->tableOutcome(water());
    EXPECT_EQ(readFile(target), "precious\n");
    EXPECT_TRUE(fs::is_symlink(pathOfUtf8(firstName)));
    EXPECT_TRUE(fs::is_symlink(pathOfUtf8(own)));
    EXPECT_EQ(nameOf(report->path()), "отчёт-Лис-2027-01-04-1015-3.html");
    EXPECT_FALSE(fs::is_symlink(pathOfUtf8(report->path())));
    EXPECT_EQ(readFile(report->path()), *report->page());
}
#endif

}  // namespace
