// The panel's words for each screen, the texts told over the picture, and
// what stands over it when.
#include <gtest/gtest.h>

#include <string>

#include "display/cp866.h"
#include "host/overlay/help_words.h"
#include "host/overlay/overlay.h"
#include "host/overlay/overlay_drawing.h"
#include "host/overlay/overlay_text.h"
#include "tests/overlay/cell_reading.h"
#include "tests/support/headless_run.h"

namespace {

using namespace display::literals;
using app::ScreenKind;
using host::overlay::PanelLine;
namespace overlay = host::overlay;

// A kind left out of this list is not measured by EveryScreensPanelFitsTheScreen, so a new screen
// has to be added here by hand.
constexpr ScreenKind kEveryKind[] = {ScreenKind::none,          ScreenKind::title,
                                     ScreenKind::menu,          ScreenKind::textDescription,
                                     ScreenKind::picture,       ScreenKind::tableEditor,
                                     ScreenKind::rangeQuestion, ScreenKind::result,
                                     ScreenKind::closing};

// The line break after each entry keeps a searched phrase from matching across two lines of the
// panel. A rule, having neither keys nor words, adds just the dash.
std::string allWords(const std::vector<PanelLine>& lines) {
    std::string text;
    for (const auto& line : lines) text += line.keys + " - " + line.words + "\n";
    return text;
}

TEST(HelpWords, EachScreenNamesItsKeys) {
    struct Case {
        ScreenKind kind;
        std::vector<std::string_view> mentioned;
    };
    const std::vector<Case> cases = {
        {ScreenKind::title, {"Пробел"_cp}},
        {ScreenKind::menu, {"↑ ↓"_cp, "Enter"_cp}},
        {ScreenKind::textDescription, {"Пробел"_cp}},
        {ScreenKind::picture, {"Пробел"_cp}},
        {ScreenKind::tableEditor,
         {"Цифры"_cp, "точка или запятая"_cp, "← →"_cp, "Backspace"_cp, "Delete"_cp, "к следующей клетке"_cp,
          "↓ из строки погрешностей"_cp, "\"КОНЕЦ ВВОДА\""_cp, "Enter на кнопке"_cp}},
        {ScreenKind::rangeQuestion, {"Y, н"_cp, "N или т"_cp}},
        {ScreenKind::result, {"Пробел"_cp}},
    };
    // A phrase may stand in the keys or in the words, since both are searched as one text; the
    // failure message gives the kind as its number.
    for (const auto& c : cases) {
        const auto words = allWords(overlay::screenKeys(c.kind));
        for (const auto mentioned : c.mentioned)
            EXPECT_NE(words.find(mentioned), std::string::npos) << static_cast<int>(c.kind);
    }
    // These two have no keys of their own, which is why their panels begin with the host's lines
    // and not with a rule.
    EXPECT_TRUE(overlay::screenKeys(ScreenKind::closing).empty());
    EXPECT_TRUE(overlay::screenKeys(ScreenKind::none).empty());
}

// The words the panel names are those of the table's own button.
TEST(HelpWords, TheButtonIsNamedAsTheTableShowsIt) {
    // The script opens the table from the third menu item. The button's label is split over two
    // rows of five letters, joined here by a blank to compare with the phrase the help uses.
    const auto run = testing_support::runScript(testing_support::kPastTitle + "{Down}{Down}{Enter}");
    EXPECT_EQ(run.textAt(8, 59, 5) + " " + run.textAt(9, 59, 5), "КОНЕЦ ВВОДА");
}

// The range question's answers the panel names: the Russian layout's letters
// on the Y and N keys answer as Y and N do, and the two answers differ.
TEST(HelpWords, TheRangeQuestionTakesTheLettersOnTheYAndNKeys) {
    const std::string question = testing_support::kPastTitle + "{Down}{Down}{Enter}500{Down}{Down}{Enter}";
    // Without this check the answers could be typed on some other screen, and the comparisons
    // below would say nothing about the question.
    ASSERT_NE(testing_support::runScript(question).rowText(25).find("Хотите изменить?"), std::string::npos);
    // Each answer replays the whole script in a run of its own, so no answer starts from the
    // screen another left. The lambda returns the framebuffer by value, which lets it outlive the
    // run.
    const auto screenAfter = [&](const std::string& answer) {
        const auto run = testing_support::runScript(question + answer);
        return run.display().framebuffer();
    };
    EXPECT_EQ(screenAfter("н"), screenAfter("Y"));
    EXPECT_EQ(screenAfter("т"), screenAfter("N"));
    // If the question ignored its keys, the two equalities above would hold as well; this one
    // shows that the answers have an effect.
    EXPECT_NE(screenAfter("Y"), screenAfter("N"));
}

TEST(HelpWords, ThePanelIsTheScreensKeysThenTheHostsThenHowItCloses) {
    const std::vector<PanelLine> host = {{"F12", "snap"}, {{}, "where"}};
    const PanelLine closing{std::string("Любая клавиша"_cp), std::string("закрыть"_cp)};
    const auto menu = overlay::helpPanelLines({.kind = ScreenKind::menu}, host);
    // Two lines of menu keys, a rule, the host's two lines, a rule and the closing line make 7.
    // The assertion stops the test here because the indexing below relies on that size.
    ASSERT_EQ(menu.size(), 2u + 1 + 2 + 1 + 1);
    EXPECT_EQ(menu[0].keys, std::string("↑ ↓"_cp));
    EXPECT_TRUE(menu[2].isRule());
    EXPECT_EQ(menu[3], host[0]);
    EXPECT_EQ(menu[4], host[1]);
    EXPECT_TRUE(menu[5].isRule());
    EXPECT_EQ(menu.back(), closing);
    // With no screen keys the first rule goes too, so the panel does not open with a rule: four
    // lines are left, the host's two, a rule and the closing line.
    for (const auto kind : {ScreenKind::closing, ScreenKind::none}) {
        const auto lines = overlay::helpPanelLines({.kind = kind}, host);
        EXPECT_EQ(lines, (std::vector<PanelLine>{host[0], host[1], {}, closing})) << static_cast<int>(kind);
    }
}

TEST(HelpWords, EveryScreensPanelFitsTheScreen) {
    // The host's second line is exactly as wide as the panel's text may be, so the limit itself is
    // tried with every kind in the list.
    const std::vector<PanelLine> host = {{"F11", "x"}, {{}, std::string(overlay::kPanelTextWidth, 'p')}};
    for (const auto kind : kEveryKind) {
        const auto lines = overlay::helpPanelLines({.kind = kind}, host);
        for (const auto& line : lines)
            EXPECT_LE(overlay::lineWidth(line), static_cast<std::size_t>(overlay::kPanelTextWidth))
                << static_cast<int>(kind) << ": " << line.keys << line.words;
        // The frame adds a row above and a row below, so on 25 rows at most 23 lines fit; a longer
        // panel would lose lines when drawn.
        EXPECT_LE(lines.size() + 2, static_cast<std::size_t>(display::kTextRows)) << static_cast<int>(kind);
    }
}

TEST(OverlayText, Utf8BecomesTheCodePageWithStandInsForWhatItLacks) {
    struct Case {
        std::string utf8;
        std::string cp866;
    };
    const std::vector<Case> cases = {
        {"/home/pupil/a.png", "/home/pupil/a.png"},
        {"Снимок сохранён: ~/Изображения", std::string("Снимок сохранён: ~/Изображения"_cp)},
        {"Запись в GIF…", std::string("Запись в GIF..."_cp)},
        {"a — b – c", "a - b - c"},
        {"写真/±.png",
         "?"
         "?/?.png"},
        {"bad \xFF\xC3 bytes", "bad ?? bytes"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(overlay::overlayText(c.utf8), c.cp866) << c.utf8;
}

TEST(OverlayText, ALongTextKeepsItsEnd) {
    // A text of exactly the limit, 8 characters here, is left whole.
    EXPECT_EQ(overlay::shortenedFromLeft("/a/b.png", 8), "/a/b.png");
    // The dots count towards the limit: 3 of them and the last 7 characters make 10.
    EXPECT_EQ(overlay::shortenedFromLeft("/home/pupil/b.png", 10), "...l/b.png");
    EXPECT_EQ(overlay::shortenedFromLeft("/home/pupil/b.png", 10).size(), 10u);
    // A limit of 2 has no room for the dots, so the bare end of the text is returned.
    EXPECT_EQ(overlay::shortenedFromLeft("abcdef", 2), "ef");
}

TEST(Overlay, TheHintStaysItsSecondsFromTheFirstPictureOrUntilThePanelOpens) {
    display::Framebuffer picture{};
    // The start is not zero, so a deadline that forgot to add it would show in the next expiry.
    overlay::Overlay shown(1'000);
    EXPECT_TRUE(shown.hintShown());
    EXPECT_EQ(shown.nextExpiryNs(), 1'000 + overlay::kHintNs);
    EXPECT_NE(shown.over(picture), picture);
    EXPECT_FALSE(shown.changed());
    shown.expire(1'000 + overlay::kHintNs - 1);
    EXPECT_TRUE(shown.hintShown());
    EXPECT_FALSE(shown.changed());
    // The deadline is inclusive: one nanosecond earlier the hint still stood, at the exact time it
    // is gone.
    shown.expire(1'000 + overlay::kHintNs);
    EXPECT_FALSE(shown.hintShown());
    EXPECT_TRUE(shown.changed());
    // Comparing addresses shows that no copy is made: the result refers to the caller's picture,
    // which must therefore live as long as the result is used.
    EXPECT_EQ(&shown.over(picture), &picture) << "nothing over the picture: the picture itself";
    // Zero means that nothing is waiting to expire.
    EXPECT_EQ(shown.nextExpiryNs(), 0);

    overlay::Overlay opened(0);
    // Opening the panel ends the hint for good, although no time has passed and its seconds are
    // not over.
    opened.openPanel({{"F1", "help"}});
    EXPECT_FALSE(opened.hintShown());
    opened.closePanel();
    EXPECT_FALSE(opened.hintShown()) << "the hint came back";
    EXPECT_EQ(&opened.over(picture), &picture);
}

TEST(Overlay, ANoticeStaysItsSecondsAndTheNextTakesItsPlace) {
    const display::Framebuffer picture{};
    overlay::Overlay shown(0);
    // The hint is expired first, so that the pictures and expiry times below depend on the notice
    // alone.
    shown.expire(overlay::kHintNs);
    shown.notice("Снимок сохранён: /a.png", 10);
    // The notice is given in UTF-8 and kept in the code page, ready to be drawn.
    EXPECT_EQ(shown.noticeShown(), std::string("Снимок сохранён: /a.png"_cp));
    EXPECT_TRUE(shown.changed());
    EXPECT_EQ(shown.over(picture), overlay::withNotice(picture, shown.noticeShown()));
    shown.notice("b", 20);
    EXPECT_EQ(shown.noticeShown(), "b");
    EXPECT_EQ(shown.nextExpiryNs(), 20 + overlay::kNoticeNs);
    // The first notice's deadline passes without effect, since the second replaced the time along
    // with the text; otherwise "b" would vanish 10 nanoseconds early.
    shown.expire(10 + overlay::kNoticeNs);
    EXPECT_EQ(shown.noticeShown(), "b");
    shown.expire(20 + overlay::kNoticeNs);
    EXPECT_EQ(shown.noticeShown(), "");
    EXPECT_EQ(shown.nextExpiryNs(), 0);
}

TEST(Overlay, ThePanelStandsOverTheNoticeAndTheHint) {
    const display::Framebuffer picture{};
    overlay::Overlay shown(0);
    shown.notice("n", 0);
    const std::vector<PanelLine> lines = {{"k", "w"}};
    shown.openPanel(lines);
    // The order matters: the notice is drawn first and the panel over it. The hint is absent from
    // the expected picture because opening the panel ended it.
    EXPECT_EQ(shown.over(picture), overlay::withHelpPanel(overlay::withNotice(picture, "n"), lines));
    shown.closePanel();
    EXPECT_TRUE(shown.changed());
    // The panel only covered the notice, which is still there once it closes; the hint does not
    // return.
    EXPECT_EQ(shown.over(picture), overlay::withNotice(picture, "n"));
}

}  // namespace
