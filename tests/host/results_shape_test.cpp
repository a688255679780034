// The shapes of a results log: a pupil column added to a log begun without
// one, the Russian headings of the spreadsheet's format, and which format a
// new default log takes in which language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/results/results_csv.h"
#include "host/results/results_shape.h"
#include "host/results/users_language.h"

namespace {

using host::ResultsFormat;

struct ColumnCase {
    const char* what;
    std::string text;
    ResultsFormat format;
    std::string remade;
};

TEST(ResultsShape, APupilColumnIsAddedToEveryLineAndNothingElseChanges) {
    const std::string bom(host::kByteOrderMark);
    for (const auto& c : std::vector<ColumnCase>{
             {"CRLF lines", "date and time,σ\r\n1,2\r\n3,4\r\n", ResultsFormat::standard,
              "date and time,σ,pupil\r\n1,2,\r\n3,4,\r\n"},
             {"LF lines, the last without a line end", "date and time,σ\n1,2\n3,4", ResultsFormat::standard,
              "date and time,σ,pupil\n1,2,\n3,4,"},
             {"a quoted field with a line end and a comma", "date and time,v\r\n1,\"a,\r\nb\"\r\n",
              ResultsFormat::standard, "date and time,v,pupil\r\n1,\"a,\r\nb\",\r\n"},
             {"empty lines stay empty", "date and time,v\r\n\r\n1,2\r\n", ResultsFormat::standard,
              "date and time,v,pupil\r\n\r\n1,2,\r\n"},
             {"the spreadsheet's format, Russian headings", bom + "дата и время;σ (мН/м)\r\n1;71,93\r\n",
              ResultsFormat::excel, bom + "дата и время;σ (мН/м);ученик\r\n1;71,93;\r\n"},
             {"the spreadsheet's format, English headings of an older log", bom + "date and time;v\r\n1;2\r\n",
              ResultsFormat::excel, bom + "date and time;v;pupil\r\n1;2;\r\n"},
             {"only a header", "date and time,v\r\n", ResultsFormat::standard, "date and time,v,pupil\r\n"},
         }) {
        const std::string remade = host::withPupilColumn(c.text, c.format);
        EXPECT_EQ(remade, c.remade) << c.what;
        EXPECT_TRUE(host::shapeOfFile(remade.substr(0, remade.find('\n') + 1), {}).pupilColumn) << c.what;
    }
}

TEST(ResultsShape, TheSpreadsheetsHeadingsAreRussianAndTheStandardOnesStay) {
    const std::string excel = host::resultsHeader({ResultsFormat::excel, true});
    EXPECT_EQ(excel, std::string(host::kByteOrderMark) +
                         "дата и время;m как введено;ΔX как введено;L как введено;ΔX' как введено;Δm как введено;"
                         "Δ(ΔX) как введено;ΔL как введено;Δ(ΔX') как введено;m (г);ΔX (см);L (см);ΔX' (см);Δm (г);"
                         "Δ(ΔX) (см);ΔL (см);Δ(ΔX') (см);σ (мН/м);Δσ (мН/м);вывод;ответы о границах;ученик\r\n");
    const auto shape = host::shapeOfFile(excel, {});
    EXPECT_EQ(shape.format, ResultsFormat::excel);
    EXPECT_TRUE(shape.pupilColumn);
    EXPECT_EQ(host::resultsHeader({ResultsFormat::standard, false}), host::resultsHeader());
    // The page makes its spreadsheet's file of its standard lines: the header comes out Russian, the records as they
    // were.
    const std::string page = host::resultsHeader() + "2027-01-04 10:15:00,verdict,1.5\r\n";
    const std::string converted = host::excelOfCsv(page);
    EXPECT_EQ(converted.substr(0, excel.size() - std::string(";ученик\r\n").size()),
              excel.substr(0, excel.size() - std::string(";ученик\r\n").size()));
    EXPECT_EQ(converted.substr(converted.find("\r\n") + 2), "2027-01-04 10:15:00;verdict;1,5\r\n");
    // Lines that are not a log's keep their first line.
    EXPECT_EQ(host::excelOfCsv("a,1.5\r\n"), std::string(host::kByteOrderMark) + "a;1,5\r\n");
}

struct LocaleCase {
    const char *lcAll, *lcNumeric, *lang;
    bool russian;
};

TEST(UsersLanguage, TheLocaleNumbersAreWrittenInDecides) {
    for (const auto& c : std::vector<LocaleCase>{
             {"", "", "ru_RU.UTF-8", true},
             {"", "", "ru", true},
             {"", "", "ru_UA.UTF-8", true},
             {"", "", "ru_RU@latin", true},
             {"", "", "en_US.UTF-8", false},
             {"", "", "", false},
             {"", "", "C.UTF-8", false},
             {"", "", "rue_UA", false},  // Rusyn, another language
             {"C", "", "ru_RU.UTF-8", false},
             {"ru_RU.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", true},
             {"", "ru_RU.UTF-8", "en_US.UTF-8", true},
             {"", "en_US.UTF-8", "ru_RU.UTF-8", false},
         })
        EXPECT_EQ(host::russianLocale(c.lcAll, c.lcNumeric, c.lang), c.russian)
            << c.lcAll << " / " << c.lcNumeric << " / " << c.lang;
}

TEST(UsersLanguage, OnlyTheDefaultLogFollowsTheLanguageAndAnAskedFormatWins) {
#ifndef _WIN32
    // The environment's language, set for this test only.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        ::unsetenv(name);
    }
    for (const auto& [lang, format] :
         {std::pair{"ru_RU.UTF-8", ResultsFormat::excel}, std::pair{"en_US.UTF-8", ResultsFormat::standard}}) {
        ::setenv("LANG", lang, 1);
        EXPECT_EQ(host::newLogFormat(std::nullopt, true), format) << lang;
        EXPECT_EQ(host::newLogFormat(std::nullopt, false), ResultsFormat::standard) << lang;
    }
    for (const auto& [name, value] : saved) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
#endif
    for (const bool defaultLog : {true, false})
        for (const auto asked : {ResultsFormat::standard, ResultsFormat::excel})
            EXPECT_EQ(host::newLogFormat(asked, defaultLog), asked);
}

// A pupil's name is text in both forms: one that reads as a number keeps
// its point in the spreadsheet's form, where the table's numbers take commas.
TEST(ResultsShape, APupilsNameStaysAsTypedWhenItReadsAsANumber) {
    context::TableOutcome outcome;
    struct Case {
        const char* name;
        ResultsFormat format;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"1.5", ResultsFormat::standard, "1.5"},
        {"1.5", ResultsFormat::excel, "1.5"},
        {"1.", ResultsFormat::excel, "1."},
        {"Иванова 9.1", ResultsFormat::excel, "Иванова 9.1"},
        {"-2.25", ResultsFormat::standard, "-2.25"},
        // Not a number in the excel format, and led by a minus: guarded as text.
        {"-2.25", ResultsFormat::excel, "'-2.25"},
        {"-2", ResultsFormat::excel, "-2"},
    };
    for (const auto& c : cases) {
        const auto line = host::resultsRecord(outcome, {}, {c.format, true}, c.name);
        const char separator = c.format == ResultsFormat::excel ? ';' : ',';
        EXPECT_EQ(line.substr(line.rfind(separator) + 1), std::string(c.field) + "\r\n") << line;
    }
    // The table's own numbers still take the comma there.
    outcome.values[1] = 10.5F;
    const auto excel = host::resultsRecord(outcome, {}, {ResultsFormat::excel, true}, "1.5");
    EXPECT_NE(excel.find(";10,5;"), std::string::npos) << excel;
}

}  // namespace
