// The name prompt: what it takes from the keyboard and what it refuses, the
// answer of Enter and of Esc, and its panel over a copy of the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/cp866.h"
#include "host/overlay/name_prompt.h"
#include "host/overlay/overlay.h"
#include "host/overlay/overlay_drawing.h"
#include "tests/overlay/cell_reading.h"

namespace {

using namespace display::literals;
using host::overlay::NamePrompt;
using host::overlay::NameRefusal;
using overlay_testing::cellShows;
using overlay_testing::cellsShow;
using overlay_testing::cellUnchanged;
namespace overlay = host::overlay;

// What the prompt holds after text inputs `typed`, one after another.
NamePrompt typedIn(const std::vector<std::string>& typed) {
    // Each element is one call of type(), so how a case splits its text matters: the refusal left
    // at the end is that of the last element, while the name gathers what all of them gave.
    NamePrompt prompt;
    for (const auto& text : typed) prompt.type(text);
    return prompt;
}

TEST(NamePrompt, TakesLettersOfBothAlphabetsAndRefusesWhatTheFontLacks) {
    // A case spells out the same name in both encodings, so a character dropped from one form but
    // kept in the other fails the case.
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::string name;        // UTF-8
        std::string_view shown;  // code page 866
        NameRefusal refusal;     // after the last input
    };
    // A refused character is dropped alone, and the letters around it in the same input stay. The
    // refusal belongs to the whole input, not to its last character: "Іра" leaves "ра" and still
    // ends as notInFont.
    const std::vector<Case> cases = {
        {"Cyrillic, one letter an input",
         {"И", "в", "а", "н", "о", "в", "а"},
         "Иванова",
         "Иванова"_cp,
         NameRefusal::none},
        {"Latin, digits, punctuation", {"Smith J., 7B"}, "Smith J., 7B", "Smith J., 7B"_cp, NameRefusal::none},
        {"ё, Ё and №", {"Ёлкин Пётр, №5"}, "Ёлкин Пётр, №5", "Ёлкин Пётр, №5"_cp, NameRefusal::none},
        {"Ukrainian letters the code page has",
         {"Єва Їжак, Ўла"},
         "Єва Їжак, Ўла",
         "Єва Їжак, Ўла"_cp,
         NameRefusal::none},
        {"Ukrainian і is not in the font", {"Іра"}, "ра", "ра"_cp, NameRefusal::notInFont},
        {"a Latin letter with an accent", {"Andr", "é"}, "Andr", "Andr"_cp, NameRefusal::notInFont},
        {"an emoji", {"Оля\xF0\x9F\x98\x80"}, "Оля", "Оля"_cp, NameRefusal::notInFont},
        {"the font's pictures are no letters", {"А☺Б─В±"}, "АБВ", "АБВ"_cp, NameRefusal::notInFont},
        {"bytes that are not UTF-8", {"Я\xFF\xC0"}, "Я", "Я"_cp, NameRefusal::notInFont},
        {"control characters go unsaid", {"Ян\tа\n"}, "Яна", "Яна"_cp, NameRefusal::none},
        {"a refusal lasts until the next input", {"é", "Б"}, "Б", "Б"_cp, NameRefusal::none},
    };
    for (const auto& c : cases) {
        const auto prompt = typedIn(c.typed);
        EXPECT_EQ(prompt.name(), c.name) << c.what;
        EXPECT_EQ(prompt.shown(), c.shown) << c.what;
        EXPECT_EQ(prompt.refusal(), c.refusal) << c.what;
        // Typing alone never answers here, not even the case whose text ends in a line feed.
        EXPECT_FALSE(prompt.answered()) << c.what;
    }
}

TEST(NamePrompt, TakesNoMoreThanTheLongestName) {
    NamePrompt prompt;
    // One letter an input fills the name exactly to the limit, which is not yet a refusal.
    for (std::size_t i = 0; i < overlay::kNameLength; ++i) prompt.type("Ж");
    EXPECT_EQ(prompt.refusal(), NameRefusal::none);
    prompt.type("ЖZ");
    EXPECT_EQ(prompt.refusal(), NameRefusal::tooLong);
    EXPECT_EQ(prompt.shown().size(), overlay::kNameLength);
    // The limit counts characters, not bytes: at a length of 40 the UTF-8 name takes 80 bytes
    // while the code page form takes 40.
    EXPECT_EQ(prompt.name().size(), 2 * overlay::kNameLength) << "Ж is two bytes of UTF-8";
    // Erasing clears the refusal as well as freeing one place, which the Z typed next takes as the
    // last character.
    prompt.erase();
    EXPECT_EQ(prompt.refusal(), NameRefusal::none);
    prompt.type("Z");
    EXPECT_EQ(prompt.shown().back(), 'Z');
}

TEST(NamePrompt, BackspaceErasesOneCharacterWhateverItsLength) {
    // The three characters take one, two and three bytes of UTF-8, so the name shrinks from 6
    // bytes to 3, 1 and 0, while the code page form loses one byte each time.
    NamePrompt prompt = typedIn({"Aё№"});
    // The fourth entry is a Backspace on a name already empty, which must leave it empty.
    const std::vector<std::string> left = {"Aё", "A", "", ""};
    for (const auto& expected : left) {
        prompt.erase();
        EXPECT_EQ(prompt.name(), expected);
        // The conversion's result is dereferenced unchecked, so the expected names must keep to
        // characters the code page has.
        EXPECT_EQ(prompt.shown(), *display::utf8ToCp866(expected));
    }
    prompt.type("Б");
    EXPECT_EQ(prompt.name(), "Б");
}

TEST(NamePrompt, EnterAnswersTheNameWithoutOuterBlanksAndEscAnswersNone) {
    struct Case {
        const char* what;
        std::string typed;
        bool enter;  // else Esc
        std::string answer;
    };
    // Only the outer blanks go: the two between "Петров" and "Пётр" stay. Enter on blanks and Esc
    // both give an empty name, so the name alone does not tell them apart.
    const std::vector<Case> cases = {
        {"Enter", "Иванова Мария, 7Б", true, "Иванова Мария, 7Б"},
        {"Enter trims", "  Петров  Пётр ", true, "Петров  Пётр"},
        {"Enter on blanks alone", "   ", true, ""},
        {"Enter on nothing", "", true, ""},
        {"Esc forgets what was typed", "Иванова", false, ""},
    };
    for (const auto& c : cases) {
        NamePrompt prompt = typedIn({c.typed});
        if (c.enter) prompt.accept();
        else prompt.leave();
        EXPECT_TRUE(prompt.answered()) << c.what;
        EXPECT_EQ(prompt.name(), c.answer) << c.what;
        EXPECT_EQ(prompt.shown(), *display::utf8ToCp866(c.answer)) << c.what;
        // Answered, it takes nothing more.
        const NamePrompt answered = prompt;
        // Esc after Enter must not empty the accepted name, and a letter after Esc must not start
        // a new one; comparing with the copy covers both.
        prompt.type("x");
        prompt.erase();
        prompt.leave();
        prompt.accept();
        EXPECT_EQ(prompt, answered) << c.what;
    }
}

// The prompt's words, each line within the panel, the panel within 80 x 25.
TEST(NamePrompt, ItsPanelAsksSaysWhatWasRefusedAndNamesItsKeys) {
    std::string words;
    // The bar joins a line's keys to its words, so one search such as "Enter|готово" proves that
    // both stand in the same line. A phrase broken over two lines would not be found.
    for (const auto& line : overlay::namePromptLines(NamePrompt{})) words += line.keys + "|" + line.words + "\n";
    for (const auto said : {"фамилию, имя и класс"_cp, "отчёте"_cp, "журнале результатов"_cp, "Enter|готово"_cp,
                            "Backspace|стереть"_cp, "Esc|продолжить без имени"_cp})
        EXPECT_NE(words.find(said), std::string::npos) << words;
    const auto refusedLine = [](const std::vector<std::string>& typed) {
        // Index 2 is the line that carries the refusal. The words are returned by value because
        // the vector of lines is a temporary.
        return overlay::namePromptLines(typedIn(typed))[2].words;
    };
    EXPECT_EQ(refusedLine({"é"}), "Такого знака нет в шрифте программы"_cp);
    EXPECT_EQ(refusedLine({std::string(overlay::kNameLength + 1, 'a')}), "Не длиннее 40 знаков"_cp);
    // Without a refusal the line is still there and holds a single blank.
    EXPECT_EQ(refusedLine({"a"}), " ");
    const auto place = overlay::panelPlace(overlay::namePromptLines(NamePrompt{}));
    EXPECT_GE(place.left, 1);
    // Columns count from 1, so the last one is left + width - 1: a panel 80 wide at column 1 ends
    // in column 80.
    EXPECT_LE(place.left + place.width - 1, display::kTextColumns);
    // The 2 are the frame's top and bottom rows.
    EXPECT_EQ(place.height, static_cast<int>(overlay::namePromptLines(NamePrompt{}).size()) + 2)
        << "no line is cut off";
}

display::Framebuffer patterned() {
    display::Framebuffer picture{};
    // Pixels side by side in a row differ by 5 modulo 16. As 640 * 5 is a multiple of 16, rows
    // would all be alike without i / 640, which shifts each by one more: pixel 0 is 0 and pixel
    // 640 is 1. A picture moved by a pixel either way therefore shows.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>((i * 5 + i / 640) % 16);
    return picture;
}

// Drawn over a copy: the frame and heading as the help panel's, the field
// black on light grey with the name and the cursor, the rest of the screen
// untouched.
TEST(NamePrompt, ItsPanelIsDrawnOverACopyWithTheNameInItsField) {
    const auto picture = patterned();
    const auto before = picture;
    const NamePrompt prompt = typedIn({"Ёлкин, 7Б"});
    const auto composed = overlay::withNamePrompt(picture, prompt);
    EXPECT_EQ(picture, before);
    const auto lines = overlay::namePromptLines(prompt);
    const auto place = overlay::panelPlace(lines);
    EXPECT_TRUE(cellShows(composed, place.top, place.left, '\xDA', overlay::kPanelFrame));
    // The 8 is the heading's length with its two blanks; an odd remainder puts it one cell nearer
    // the left.
    const int headingAt = place.left + (place.width - 8) / 2;
    EXPECT_TRUE(cellsShow(composed, place.top, headingAt, " Ученик "_cp, overlay::kPanelHeading));
    EXPECT_TRUE(cellsShow(composed, place.top + 1, place.left + 2, "Введите фамилию"_cp, overlay::kPanelWords));
    const int fieldRow = place.top + 1 + static_cast<int>(overlay::kNameFieldLine);
    // The field is in code page 866, one byte a cell, so resize counts cells. It is one cell
    // longer than the longest name, leaving the cursor room after a full one; here 9 characters
    // and the cursor are followed by blanks.
    std::string field = std::string("Ёлкин, 7Б"_cp) + "_";
    field.resize(overlay::kNameLength + 1, ' ');
    EXPECT_TRUE(cellsShow(composed, fieldRow, place.left + 2, field, overlay::kNameField));
    // The frame stands at left and a blank at left + 1, which must keep the panel's colours: the
    // field does not spill out of its own cells.
    EXPECT_TRUE(cellShows(composed, fieldRow, place.left + 1, ' ', overlay::kPanelWords));
    // The 5 is the index of the first line with a key, counted from 0 below the frame's top row.
    const int keysRow = place.top + 1 + 5;
    EXPECT_TRUE(cellsShow(composed, keysRow, place.left + 2, "Enter"_cp, overlay::kPanelKeys));
    // Column 7 is 2 plus the five letters of "Enter". The dash is added in drawing, as the line
    // itself holds only "Enter" and "готово".
    EXPECT_TRUE(cellsShow(composed, keysRow, place.left + 7, " - готово"_cp, overlay::kPanelWords));
    for (int row = 1; row <= display::kTextRows; ++row)
        for (int column = 1; column <= display::kTextColumns; ++column) {
            const bool inside = row >= place.top && row < place.top + place.height && column >= place.left &&
                                column < place.left + place.width;
            if (!inside) {
                // ASSERT stops at the first changed cell, so a misplaced panel does not report
                // hundreds of them.
                ASSERT_TRUE(cellUnchanged(composed, picture, row, column)) << row << ", " << column;
            }
        }
}

// Over everything, the help panel too, until it is closed; its copy is
// what stands, so each key is shown when the host shows the prompt again.
TEST(NamePrompt, TheOverlayShowsItOnTopUntilItCloses) {
    const display::Framebuffer picture{};
    overlay::Overlay shown(0);
    const std::vector<overlay::PanelLine> lines = {{"k", "w"}};
    shown.openPanel(lines);
    // Composing once settles the change that opening the panel made, so the change seen below
    // comes from the prompt.
    shown.over(picture);
    EXPECT_FALSE(shown.changed());
    NamePrompt prompt = typedIn({"Оля"});
    shown.showNamePrompt(prompt);
    EXPECT_TRUE(shown.namePromptShown());
    EXPECT_TRUE(shown.changed());
    EXPECT_FALSE(shown.hintShown()) << "the hint goes for good";
    // The nesting gives the order of drawing: the help panel first, then the prompt over it.
    EXPECT_EQ(shown.over(picture), overlay::withNamePrompt(overlay::withHelpPanel(picture, lines), prompt));
    prompt.type("!");
    EXPECT_NE(shown.over(picture), overlay::withNamePrompt(overlay::withHelpPanel(picture, lines), prompt))
        << "the overlay keeps the prompt as it was shown";
    shown.showNamePrompt(prompt);
    EXPECT_EQ(shown.over(picture), overlay::withNamePrompt(overlay::withHelpPanel(picture, lines), prompt));
    shown.closePanel();
    shown.closeNamePrompt();
    EXPECT_FALSE(shown.namePromptShown());
    EXPECT_TRUE(shown.changed());
    // The addresses are compared because, with nothing to draw, over() hands back the caller's own
    // picture and not an equal copy.
    EXPECT_EQ(&shown.over(picture), &picture) << "nothing stands over the picture";
}

}  // namespace
