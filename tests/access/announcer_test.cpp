// What a screen reader is told at each wait of a run: a run types its keys
// one a wait and keeps the report of every wait.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/pointing.h"
#include "app/run_program.h"
#include "display/machine.h"
#include "host/access/access_report.h"
#include "host/access/screen_names.h"
#include "tests/support/headless_run.h"

namespace {

using app::ScreenKind;
using host::access::AccessReport;
using testing_support::kPastTitle;

// Types one key at each wait, after the report of that wait; stops at the
// wait after the last key.
class ReportEachWait : public display::KeySource {
public:
    // Only references to the pointing and the display are kept, so both must outlive the run.
    ReportEachWait(host::KeyList keys, const app::Pointing& pointing, const display::Display& display)
        : keys_(std::move(keys)), next_(keys_.begin()), pointing_(pointing), display_(display) {}

    // Reports before it types, so a report shows what the previous key did. A run that takes n
    // keys and waits once more gives n + 1 reports.
    void keyboardIdle(display::Keyboard& keyboard) override {
        reports.push_back(reporter_.atWait(pointing_.screenShown(), display_));
        // The exception ends the run from inside the wait; without it the program would go on
        // waiting for a key that never comes.
        if (next_ == keys_.end()) throw display::ProgramStop{display::ExitStatus::keysRanOut};
        keyboard.press(*next_);
        ++next_;
    }

    std::vector<AccessReport> reports;

private:
    // Must stay declared before next_: members are initialised in the order of declaration, and
    // next_ points into this list.
    host::KeyList keys_;
    host::KeyList::Iterator next_;
    const app::Pointing& pointing_;
    const display::Display& display_;
    // One reporter for the whole run, because an announcement depends on what the wait before it
    // showed.
    host::access::AccessReporter reporter_;
};

// The announcement at every wait of a run of `script`, the first wait (the title's) first.
std::vector<std::string> announcements(const std::string& script) {
    display::Machine machine;
    app::Pointing pointing;
    // Built after the machine and the pointing it refers to. runProgram gets the same pointing, so
    // screenShown answers for the running program.
    ReportEachWait keys(testing_support::keysOf(script), pointing, machine.display);
    app::runProgram(machine, keys, nullptr, nullptr, &pointing);
    std::vector<std::string> said;
    for (const auto& report : keys.reports) said.push_back(report.announcement);
    return said;
}

// The announcements of the last waits of a run, the last one last.
std::vector<std::string> lastAnnouncements(const std::string& script, std::size_t count) {
    const auto said = announcements(script);
    EXPECT_GE(said.size(), count);
    // EXPECT_GE does not stop the function, so the count is capped: with 3 announcements and a
    // count of 5 all 3 are returned, and the range never starts before the first.
    return {said.end() - static_cast<std::ptrdiff_t>(std::min(count, said.size())), said.end()};
}

// Two steps down from the first menu item reach the third, which opens the table.
const std::string kTable = kPastTitle + "{Down}{Down}{Enter}";

TEST(Announcer, TheMenuTellsItsScreenOnceAndThenTheHighlightedItem) {
    // Four keys after the title make five waits: the menu's first, which also carries the screen's
    // name, and one for each arrow.
    EXPECT_EQ(lastAnnouncements(kPastTitle + "{Down}{Down}{Down}{Up}", 5),
              (std::vector<std::string>{"Меню\nПункт меню: Описание выполнения работы",
                                        "Пункт меню: Графическое описание работы", "Пункт меню: Выход к таблице",
                                        "Пункт меню: Конец работы", "Пункт меню: Выход к таблице"}));
}

// An unchanged screen still gives a report for its wait, with an empty announcement, so the wait
// stays in the count.
TEST(Announcer, NothingWhenAKeyChangedNothing) {
    // The menu takes no letters; the table's first cell takes no letter either.
    EXPECT_EQ(lastAnnouncements(kPastTitle + "q", 1), (std::vector<std::string>{""}));
    EXPECT_EQ(lastAnnouncements(kTable + "q", 1), (std::vector<std::string>{""}));
}

TEST(Announcer, TheTableTellsTheCellUnderTheCursorAndItsValue) {
    // Eight keys, nine waits. Enter steps to the next quantity, a point typed into an empty cell
    // reads as a zero with a decimal comma, and Down goes from the value of L to its error, which
    // changes the second half of the announcement.
    EXPECT_EQ(lastAnnouncements(kTable + "1{Backspace}12{Enter}.{Enter}{Down}", 9),
              (std::vector<std::string>{"Таблица измерений\nm, значение: пусто", "m, значение: 1", "m, значение: пусто",
                                        "m, значение: 1", "m, значение: 12", "ΔX, значение: пусто", "ΔX, значение: 0,",
                                        "L, значение: пусто", "L, погрешность: пусто"}));
    // A second decimal comma is refused: nothing to tell.
    EXPECT_EQ(lastAnnouncements(kTable + "{Enter}{Enter}{Enter}{Down}.1,5", 5),
              (std::vector<std::string>{"ΔX', погрешность: пусто", "ΔX', погрешность: 0,", "ΔX', погрешность: 0,1", "",
                                        "ΔX', погрешность: 0,15"}));
    // The first Down reaches the error row, the second the button.
    EXPECT_EQ(lastAnnouncements(kTable + "{Down}{Down}", 1), (std::vector<std::string>{"Кнопка КОНЕЦ ВВОДА"}));
}

TEST(Announcer, TheRangeQuestionAndTheResultTellTheirLines) {
    // The mass may be at most 200, so 250 is named. The cells left empty are not reached, because
    // the check waits on its first question.
    EXPECT_EQ(lastAnnouncements(kTable + "250{Down}{Down}{Enter}", 1),
              (std::vector<std::string>{"Таблица измерений: значение вне допустимых пределов\n"
                                        "m - слишком велика. Хотите изменить? (Y/N)"}));
    // Empty cells count as 0. The four quantities start at 1, so each raises a question, and the
    // four letters answer No to all of them in both cases; the errors may be 0 and pass.
    EXPECT_EQ(lastAnnouncements(kTable + "{Down}{Down}{Enter}NnNn", 1),
              (std::vector<std::string>{"Таблица измерений: результат\nНельзя ничего сказать о\n"
                                        "коэффициэнте поверхностного натяжения.\nНажмите пробел."}));
    // Enter carries the cursor through the four values 10, 1.1, 15 and 5 and on into the error
    // row, where each error is 0.1. After the last one Down moves to the button, and Enter there
    // starts the check, which finds nothing to ask.
    EXPECT_EQ(lastAnnouncements(kTable +
                                    "10{Enter}1.1{Enter}15{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter}",
                                1),
              (std::vector<std::string>{"Таблица измерений: результат\n"
                                        "Коэффициэнт поверхностного натяжения равен 71.93 ± 9.177 мН/м.\n"
                                        "Нажмите пробел."}));
}

TEST(Announcer, OtherScreensTellTheirNameAndTheRowsThatChanged) {
    // Seven waits: two on the title, the menu, the menu after Down, and then pictures 1, 2 and 3
    // at indices 4 to 6.
    const auto said = announcements(kPastTitle + "{Down}{Enter}  ");
    ASSERT_EQ(said.size(), 7u);
    EXPECT_EQ(said[0], "Заставка: доска с темой работы\nНажмите пробел.");
    // Only the first line is compared, the screen's name; the words that follow it are looked for
    // one by one.
    EXPECT_EQ(said[4].substr(0, said[4].find('\n')), "Рисунок 1 из 7: штатив, линейка и резинка");
    EXPECT_NE(said[4].find("Определение ΔX'"), std::string::npos) << said[4];
    EXPECT_NE(said[4].find("Резинка"), std::string::npos) << said[4];
    // Picture 2 keeps the rows of picture 1 and adds its own words.
    EXPECT_EQ(said[5],
              "Рисунок 2 из 7: к резинке подвешивают груз\nДля определения ΔX'\nподвесим груз изве-\n"
              "стной массы и засе-\nчем ΔX'                         5\nНажмите пробел");
    EXPECT_EQ(said[6].substr(0, said[6].find('\n')), "Рисунок 3 из 7: резинка растягивается под грузом");
    EXPECT_NE(said[6].find("Резинка растягивается"), std::string::npos) << said[6];
    EXPECT_EQ(said[6].find("подвесим груз"), std::string::npos) << "rows unchanged since picture 2: " << said[6];
}

TEST(ScreenNames, EveryPictureHasANameAndADescriptionAndEveryTextScreenAName) {
    // Shared by both loops below, so a text screen may not carry a picture's name either.
    std::set<std::string_view> names;
    // The screens that are drawn rather than written: the title, the closing picture and the seven
    // numbered ones. Their rows cannot tell what is seen, so each needs a description longer than
    // its name.
    std::vector<app::ScreenNow> pictures = {{.kind = ScreenKind::title}, {.kind = ScreenKind::closing}};
    for (int n = 1; n <= 7; ++n) pictures.push_back({.kind = ScreenKind::picture, .picture = n});
    for (const auto& screen : pictures) {
        const auto name = host::access::screenName(screen);
        EXPECT_TRUE(host::access::isPicture(screen.kind));
        EXPECT_FALSE(name.name.empty()) << static_cast<int>(screen.kind) << " " << screen.picture;
        EXPECT_GT(name.description.size(), name.name.size()) << name.name;
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(name.name).second) << name.name << " twice";
    }
    // These screens consist of text that can be read out row by row, so their description must be
    // empty.
    for (const auto kind : {ScreenKind::menu, ScreenKind::textDescription, ScreenKind::tableEditor,
                            ScreenKind::rangeQuestion, ScreenKind::result}) {
        const auto name = host::access::screenName({.kind = kind});
        EXPECT_FALSE(host::access::isPicture(kind));
        EXPECT_FALSE(name.name.empty()) << static_cast<int>(kind);
        EXPECT_TRUE(name.description.empty()) << name.name;
        EXPECT_TRUE(names.insert(name.name).second) << name.name << " twice";
    }
    // A screen without a kind, or a picture number outside 1 to 7, gives an empty name instead of
    // a wrong one.
    EXPECT_EQ(host::access::screenName({}).name, "");
    EXPECT_EQ(host::access::screenName({.kind = ScreenKind::picture, .picture = 8}).name, "");
    EXPECT_EQ(host::access::screenName({.kind = ScreenKind::picture, .picture = 3}).name,
              "Рисунок 3 из 7: резинка растягивается под грузом");
}

TEST(AccessReport, TheJsonOfAReport) {
    // The quote, the backslash and the line break get their short escapes, and another control
    // character the four-digit form. The expected text is escaped once more for C++.
    EXPECT_EQ(host::access::jsonString("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
    const AccessReport report{.rows = {"МЕНЮ", "x"},
                              .announcement = "Меню\nПункт",
                              .name = "Меню",
                              .description = "",
                              .picture = false};
    // Compared as one string, so the order of the fields and the lack of blanks between them are
    // fixed too.
    EXPECT_EQ(host::access::toJson(report),
              "{\"rows\":[\"МЕНЮ\",\"x\"],\"announcement\":\"Меню\\nПункт\",\"name\":\"Меню\","
              "\"description\":\"\",\"picture\":false}");
    // An empty report still carries every field.
    EXPECT_EQ(host::access::toJson({}),
              "{\"rows\":[],\"announcement\":\"\",\"name\":\"\",\"description\":\"\",\"picture\":false}");
}

}  // namespace
