// The lab report's page in the school's form: its sections in order, the
// water's trial, trials oldest first, empty cells and typed zeros told
// apart, blunders named, the mean of several trials, the temperature and
// numbers as written, every text escaped, and nothing loaded.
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

context::TableOutcome water() {
    auto outcome = outcomeOfCells({"10", "1.1", "15", "5", ".1", ".1", ".1", ".1"});
    outcome.resultLine = "K\x01";  // the table's line holds the plus-minus as its byte
    return outcome;
}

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

std::string pageOf(const std::vector<context::TableOutcome>& outcomes, const std::string& pupil = {},
                   double temperature = 20) {
    std::vector<host::ReportEntry> entries;
    for (const auto& outcome : outcomes) entries.push_back({outcome, nineFive()});
    const auto page = host::reportPage({pupil, nineFive(), temperature}, entries);
    EXPECT_TRUE(page) << page.failure().message;
    return page ? *page : std::string();
}

bool holds(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

const std::string nbsp = "\u00a0";

// The page without its style sheet and the picture's data: the words and numbers a reader sees.
std::string wordsOf(const std::string& page) {
    const auto body = page.substr(page.find("<body>"));
    return std::regex_replace(body, std::regex(R"(src="data:[^"]*")"), "src=\"\"");
}

TEST(ReportPage, TheWatersTrialInTheSchoolsForm) {
    const auto page = pageOf({water()});
    // Every section, in the school's order.
    std::size_t at = page.find("<h1>Лабораторная работа. Измерение коэффициента поверхностного натяжения воды</h1>");
    ASSERT_NE(at, std::string::npos);
    for (const std::string section : host::kReportSections) {
        const auto next = page.find("<h2>" + section + "</h2>", at);
        EXPECT_NE(next, std::string::npos) << section;
        if (next != std::string::npos) at = next;
    }
    for (const std::string& text :
         std::vector<std::string>{"Ученик: не указан <span class=\"blank\"></span>",
                                  "Дата: 01.09.2026, 09:05",
                                  "Температура воздуха: 20" + nbsp + "°C",
                                  "цена деления 0,2" + nbsp + "см",
                                  "груз известной массы m",
                                  "k = m·g/ΔX′",
                                  "F = 2σL",
                                  "<td>1,1</td><td>0,1</td>",
                                  "σ = 0,010" + nbsp + "кг · 9,81" + nbsp + "м/с²",
                                  "= 0,07194" + nbsp + "Н/м = 71,94" + nbsp + "мН/м",
                                  "(72 ± 9)" + nbsp + "мН/м",
                                  "ε ≈ 13" + nbsp + "%",
                                  "совпадает в пределах погрешности с табличным значением 72,74" + nbsp +
                                      "мН/м при 20" + nbsp + "°C",
                                  "Больше всего точность испортило измерение ΔX",
                                  "Почему в формуле стоит 2L, а не L?",
                                  "class=\"ruled\"",
                                  "Работу выполнил(а):",
                                  "Проверил:",
                                  "Оценка:",
                                  "<svg",
                                  "σ, мН/м",
                                  "@page { size: A4;"})
        EXPECT_TRUE(holds(page, text)) << text;
    const auto words = wordsOf(page);
    EXPECT_FALSE(holds(words, "<samp>")) << "the program's screen line is not quoted";
    // The date is the one number with points.
    const auto text = std::regex_replace(std::regex_replace(words, std::regex("<[^>]*>"), " "),
                                         std::regex(R"(\d\d\.\d\d\.\d{4})"), "");
    EXPECT_FALSE(std::regex_search(text, std::regex(R"([0-9]\.[0-9])"))) << "decimal commas only";
    EXPECT_FALSE(std::regex_search(text, std::regex("[0-9] (кг|м|Н|мН|%|°C)[/ .;,)]")))
        << "a non-breaking space before units";
    EXPECT_FALSE(holds(text, "Коэффици")) << "no spelling of the screen's";
}

TEST(ReportPage, TheSetUpIsTheProgramsPictureAsData) {
    const auto page = pageOf({water()});
    std::smatch picture;
    ASSERT_TRUE(
        std::regex_search(page, picture,
                          std::regex(
                              R"re(<img src="data:image/png;base64,([A-Za-z0-9+/=]+)" width="640" height="480")re")));
    EXPECT_LT(picture[1].length(), 8000 * 4 / 3) << "a few kilobytes";
    EXPECT_TRUE(holds(page, "<figcaption>Рис." + nbsp + "1. Установка"));
}

TEST(ReportPage, TrialsComeOldestFirstAndAVerdictSaysWhyCellByCell) {
    // ΔX left empty, L typed as 0: a verdict; the errors of a result typed as 0 and left empty.
    const auto verdict = outcomeOfCells({"10", "", "0", "5", ".1", ".1", ".1", ".1"});
    const auto zeros = outcomeOfCells({"10", "1.1", "15", "5", "0", ".1", "", ".1"});
    const auto page = pageOf({water(), verdict, zeros});
    const auto first = page.find(">Опыт 1</th>"), second = page.find(">Опыт 2</th>"), third = page.find(">Опыт 3</th>");
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_TRUE(holds(page, ">Опыт 2</th><td>10</td><td>0,1</td><td>—</td><td>0,1</td><td>0</td>"))
        << "— empty, 0 typed";
    EXPECT_TRUE(holds(page,
                      "Опыт 2 без результата: не введено значение ΔX (ячейка пуста); значение L — ноль (в ячейке "
                      "введён 0), а на ноль делить нельзя."));
    EXPECT_TRUE(holds(page, "Опыт 3: погрешность не введена (ячейка пуста) — ΔL; погрешность введена нулём — Δm"));
    EXPECT_FALSE(holds(page, "Пустые ячейки"));
    // A verdict alone: the conclusion says why, a zero called a zero.
    const auto alone = pageOf({verdict});
    EXPECT_TRUE(holds(alone,
                      "<p>Коэффициент не найден: ни один опыт не дал результата. Опыт 1: не введено значение ΔX "
                      "(ячейка пуста); значение L — ноль (в ячейке введён 0), а на ноль делить нельзя.</p>"))
        << alone;
    EXPECT_FALSE(holds(alone, "<svg")) << "no result, no plot";
}

struct BlunderCase {
    const char* name;
    std::array<std::string, 8> cells;
    const char* why;
};

class Blunders : public ::testing::TestWithParam<BlunderCase> {};

TEST_P(Blunders, AreCalledLikelyBlundersWithWhatToCheckNotPrecisionAdvice) {
    const auto page = pageOf({outcomeOfCells(GetParam().cells)});
    EXPECT_TRUE(holds(page, "вероятный промах: " + std::string(GetParam().why))) << page;
    EXPECT_TRUE(holds(page, "Проверьте единицы (масса — в граммах, длины — в сантиметрах) и не перепутаны ли ΔX"));
    EXPECT_FALSE(holds(page, "Больше всего точность испортило"));
    EXPECT_FALSE(holds(page, "совпадает"));
}

INSTANTIATE_TEST_SUITE_P(Trials, Blunders,
                         ::testing::Values(
                             // ΔX 4.95 cm instead of 1.1: 4.5 times the table value.
                             BlunderCase{"FourAndAHalfTimesTheTableValue",
                                         {"10", "4.95", "15", "5", ".1", ".1", ".1", ".1"},
                                         "у воды не бывает σ вне 20–120"},
                             // 39,2 ± 0,5 mN/m: within the range, sixty errors away.
                             BlunderCase{"ManyErrorsAway",
                                         {"10", ".6", "15", "5", ".01", "", "", ""},
                                         "результат дальше трёх погрешностей"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ReportPage, SeveralTrialsAreAveragedLeavingOutABlunder) {
    const auto second = outcomeOfCells({"10", "1.2", "15", "5", ".1", ".1", ".1", ".1"});
    const auto blunder = outcomeOfCells({"10", "4.95", "15", "5", ".1", ".1", ".1", ".1"});
    const auto page = pageOf({water(), second, blunder});
    EXPECT_TRUE(holds(page, "Среднее σ<sub>ср</sub> опытов 1, 2;")) << page;
    EXPECT_TRUE(holds(page, "σ<sub>ср</sub> = (71,94 + 78,48) / 2 = 150,42 / 2 = 75,21" + nbsp + "мН/м"));
    EXPECT_TRUE(holds(page, "Δσ<sub>ср</sub> = Δσ<sub>сл</sub> + Δσ<sub>пр</sub> = "));
    EXPECT_TRUE(holds(page, "(среднее опытов)"));
    EXPECT_TRUE(holds(page, "Опыт 3: σ = "));
    EXPECT_TRUE(holds(page, "этот опыт в итог не взят"));
    EXPECT_TRUE(holds(page, ">ср.</text>")) << "the mean on the trial axis";
}

// The temperature to the tenth, the table value at the temperature as written.
TEST(ReportPage, TheTemperatureIsWrittenToTheTenth) {
    struct Case {
        double celsius;
        const char* text;
    };
    for (const auto& c : {Case{20, "20"}, Case{22.5, "22,5"}, Case{33.333333333333336, "33,3"}, Case{1e-05, "0"},
                          Case{19.96, "20"}, Case{0.05, "0,1"}}) {
        const auto page = pageOf({water()}, {}, c.celsius);
        EXPECT_TRUE(holds(page, "Температура воздуха: " + std::string(c.text) + nbsp + "°C.")) << c.celsius;
        EXPECT_TRUE(holds(page, "при " + std::string(c.text) + nbsp + "°C")) << c.celsius;
    }
    EXPECT_TRUE(holds(pageOf({water()}, {}, 33.333333333333336), "70,67" + nbsp + "мН/м"))
        << "the table value at 33,3 °C";
}

// Numbers far beyond the table's ranges, in the cells' own long form, are
// written out in full.
TEST(ReportPage, NoNumberIsWrittenWithAnExponent) {
    auto outcome = outcomeOfCells({"200", "60", "1", "1", "6", "6", "6", "6"});
    outcome.cellTexts[0] = "1.234567E+09";
    const auto words = wordsOf(pageOf({outcome}));
    EXPECT_TRUE(holds(words, "<td>1234567000</td>"));
    EXPECT_FALSE(std::regex_search(words, std::regex(R"([0-9][eE][-+]?[0-9])"))) << words;
}

// The pupil's line: the name when there is one; else "не указан" and a
// line to write the name on by hand, whether the pupil was asked or not.
TEST(ReportPage, ThePupilsLineSaysWhoOrThatNoNameWasGiven) {
    struct Case {
        std::string pupil;
        bool asked;
        std::string line;
    };
    const std::string unnamed = "<p class=\"who\">Ученик: не указан <span class=\"blank\"></span></p>";
    const std::vector<Case> cases = {
        {"Иванова Мария, 7Б", true, "<p class=\"who\">Ученик: <strong>Иванова Мария, 7Б</strong></p>"},
        {"Иванова Мария, 7Б", false, "<p class=\"who\">Ученик: <strong>Иванова Мария, 7Б</strong></p>"},
        {"", true, unnamed},
        {"", false, unnamed},
    };
    for (const auto& c : cases) {
        for (const auto& outcomes : {std::vector<context::TableOutcome>{}, std::vector{water()}}) {
            std::vector<host::ReportEntry> entries;
            for (const auto& outcome : outcomes) entries.push_back({outcome, nineFive()});
            const auto page = host::reportPage({c.pupil, nineFive(), 20, c.asked}, entries);
            ASSERT_TRUE(page) << page.failure().message;
            SCOPED_TRACE(c.pupil + (c.asked ? " asked" : " not asked"));
            EXPECT_TRUE(holds(*page, c.line + "\n<p class=\"when\">Дата: ")) << "the line stands just before the date";
        }
    }
}

TEST(ReportPage, ThePupilsNameAndEveryTextAreEscaped) {
    const auto page = pageOf({water()}, "Петров <script>alert('&')</script> \"7Б\"\x01\xff");
    EXPECT_TRUE(holds(page,
                      "Ученик: <strong>Петров &lt;script&gt;alert(&#39;&amp;&#39;)&lt;/script&gt; "
                      "&quot;7Б&quot;\xEF\xBF\xBD\xEF\xBF\xBD</strong>"))
        << page;
    EXPECT_FALSE(holds(page, "<script"));
    EXPECT_EQ(host::htmlEscaped("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#39;");
    EXPECT_EQ(host::htmlEscaped("ΔX\n\t"), "ΔX\n\t") << "UTF-8 and line ends stay";
    const std::string replaced = "\xEF\xBF\xBD";
    EXPECT_EQ(host::htmlEscaped("\xC0\x80\xED\xA0\x80"), replaced + replaced + replaced + replaced + replaced)
        << "overlong and surrogate forms are no UTF-8";
}

// Nothing to fetch: no address, no script, no source but the picture's own
// data; the policy says so.
TEST(ReportPage, ItLoadsNothing) {
    const auto page = pageOf({water(), outcomeOfCells({"", "", "", "", "", "", "", ""})}, "Иванов");
    const auto words = wordsOf(page);
    // The policy's own element is the one "http" allowed.
    EXPECT_FALSE(holds(std::regex_replace(words, std::regex("<meta http-equiv="), "<meta "), "http"))
        << "no address at all";
    const auto sources = std::regex_replace(page, std::regex(R"(<img src="data:image/png;base64,)"), "<picture ");
    EXPECT_FALSE(std::regex_search(sources, std::regex("src\\s*=", std::regex::icase)));
    EXPECT_FALSE(std::regex_search(sources, std::regex("<(script|link|img|iframe|object)", std::regex::icase)));
    EXPECT_TRUE(holds(page, "content=\"default-src 'none'; style-src 'unsafe-inline'; img-src data:\""));
}

TEST(ReportPage, TheRoomsTemperatureSetsTheTableValueAndIsChecked) {
    EXPECT_TRUE(holds(pageOf({water()}, {}, 30), "табличным значением 71,19" + nbsp + "мН/м при 30" + nbsp + "°C"));
    std::vector<host::ReportEntry> none;
    EXPECT_FALSE(host::reportPage({"", nineFive(), 101}, none));
    EXPECT_FALSE(host::reportPage({"", nineFive(), -1}, {{water(), nineFive()}}));
    EXPECT_TRUE(holds(*host::reportPage({"", nineFive(), 20}, none), "Результатов пока нет."));
}

TEST(SessionReport, WritesTheWholePageAtEachOutcomeAndTellsAFailure) {
    const std::string dir = testing_support::freshTempDir("session-report");
    host::SessionReport report(dir + "/r.html", "Иванов", 20, nineFive, true);
    int written = 0;
    std::vector<std::string> failures;
    report.tellWritesTo([&] { ++written; });
    report.tellFailuresTo([&](const host::Failure& failure) { failures.push_back(failure.message); });
    report.tableOutcome(water());
    EXPECT_EQ(written, 1);
    EXPECT_EQ(testing_support::readFile(dir + "/r.html"), *report.page());
    report.tableOutcome(water());
    EXPECT_TRUE(holds(testing_support::readFile(dir + "/r.html"), ">Опыт 2</th>"));

    host::SessionReport nowhere(dir + "/no-folder/r.html", "", 20, nineFive, true);
    nowhere.tellFailuresTo([&](const host::Failure& failure) { failures.push_back(failure.message); });
    nowhere.tableOutcome(water());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("cannot write " + dir + "/no-folder/r.html: ", 0), 0u) << failures[0];
}

TEST(SessionReport, TheWindowsReportIsBesideTheResultsLog) {
    EXPECT_EQ(host::sessionReportFolder("/data/surface-tension/results.csv"), "/data/surface-tension");
    EXPECT_EQ(host::sessionReportFolder("results.csv"), "");
}

struct NameCase {
    std::string pupil;
    int number;
    std::string name;
};

TEST(SessionReport, ItsNameHoldsThePupilAsEverySystemTakesIt) {
    const std::string longName(40, 'a');
    for (const auto& c : std::vector<NameCase>{
             {"Иванова Мария", 1, "отчёт-Иванова_Мария-2026-09-01-0905.html"},
             {"", 1, "отчёт-2026-09-01-0905.html"},
             {"", 3, "отчёт-2026-09-01-0905-3.html"},
             {"Иванова Мария", 2, "отчёт-Иванова_Мария-2026-09-01-0905-2.html"},
             {"  Петров, 7\"Б\"  ", 1, "отчёт-Петров_7_Б-2026-09-01-0905.html"},
             {"../../etc/passwd", 1, "отчёт-etc_passwd-2026-09-01-0905.html"},
             {"a:b*c?d<e>f|g\\h", 1, "отчёт-a_b_c_d_e_f_g_h-2026-09-01-0905.html"},
             {"\x1b[31mЁлкина\x7f", 1, "отчёт-31mЁлкина-2026-09-01-0905.html"},
             {"\xff\xfeИра\xd0", 1, "отчёт-Ира-2026-09-01-0905.html"},
             {"\u202Eabc\u200B", 1, "отчёт-abc-2026-09-01-0905.html"},
             {"José Núñez", 1, "отчёт-José_Núñez-2026-09-01-0905.html"},
             {"...", 1, "отчёт-2026-09-01-0905.html"},
             {"Ира 😀", 1, "отчёт-Ира-2026-09-01-0905.html"},
             {longName + " " + longName, 1, "отчёт-" + longName + "_" + std::string(23, 'a') + "-2026-09-01-0905.html"},
         })
        EXPECT_EQ(host::sessionReportName(c.pupil, nineFive(), c.number), c.name) << c.pupil;
    // A name cut short is cut between letters, never inside one.
    std::string shchs;
    for (int i = 0; i < 40; ++i) shchs += "Щ";
    EXPECT_EQ(host::fileNamePartOf(shchs), shchs.substr(0, 64));
    EXPECT_EQ(host::fileNamePartOf("Я" + std::string(70, 'x')), "Я" + std::string(62, 'x'));
    EXPECT_EQ(host::fileNamePartOf(std::string(33, '\0') + "Я"), "Я");
}

}  // namespace
