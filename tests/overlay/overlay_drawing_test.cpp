// The help panel, the hint and a notice drawn over a copy of the picture:
// read back cell by cell, the picture itself untouched, the cells around
// them as they were.
#include <gtest/gtest.h>

#include <string>

#include "display/cp866.h"
#include "host/overlay/overlay_drawing.h"
#include "tests/overlay/cell_reading.h"

namespace {

using namespace display::literals;
using host::overlay::PanelLine;
using overlay_testing::cellShows;
using overlay_testing::cellsShow;
using overlay_testing::cellUnchanged;
namespace overlay = host::overlay;

// A picture where every pixel differs from its neighbours: any pixel drawn
// over shows.
display::Framebuffer patterned() {
    // The colours stay within 0 to 15. Along a row the step is 7; since 640 x 7 is a multiple of
    // 16, a column would hold one colour all the way down without the i / 640 term, which makes
    // the pixel below differ by 1.
    display::Framebuffer picture{};
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
    return picture;
}

// Cells count from 1 and the far edges are exclusive: top 11 with height 5 holds rows 11 to 15,
// not 16.
bool insidePlace(const overlay::PanelPlace& place, int row, int column) {
    return row >= place.top && row < place.top + place.height && column >= place.left &&
           column < place.left + place.width;
}

TEST(OverlayDrawing, ThePanelIsFramedCentredAndReadsItsLines) {
    // Three shapes of line: keys with words, an empty line that is drawn as a rule across the
    // panel, and words alone.
    const std::vector<PanelLine> lines = {
        {std::string("Пробел"_cp), std::string("дальше"_cp)},
        {},
        {{}, std::string("Снимки и записи: /home/pupil"_cp)},
    };
    const auto picture = patterned();
    const auto before = picture;
    const auto composed = overlay::withHelpPanel(picture, lines);
    EXPECT_EQ(picture, before);

    const auto place = overlay::panelPlace(lines);
    // The widest line is 28 cells: the frame and a blank either side make 32;
    // three lines and the frame's two rows make 5, centred on 80 x 25.
    EXPECT_EQ(place.width, 32);
    EXPECT_EQ(place.height, 5);
    // 80 - 32 leaves 24 free columns on either side, so the panel takes columns 25 to 56; 25 - 5
    // leaves 10 free rows above and below, so it takes rows 11 to 15.
    EXPECT_EQ(place.left, 25);
    EXPECT_EQ(place.top, 11);
    const int right = place.left + place.width - 1, bottom = place.top + place.height - 1;
    EXPECT_TRUE(cellShows(composed, place.top, place.left, '\xDA', overlay::kPanelFrame));
    EXPECT_TRUE(cellShows(composed, place.top, right, '\xBF', overlay::kPanelFrame));
    EXPECT_TRUE(cellShows(composed, bottom, place.left, '\xC0', overlay::kPanelFrame));
    EXPECT_TRUE(cellShows(composed, bottom, right, '\xD9', overlay::kPanelFrame));
    // The heading is 8 cells with its blanks, as a letter is one byte in the code page; (32 - 8) /
    // 2 puts it 12 cells along the top edge.
    EXPECT_TRUE(cellsShow(composed, place.top, place.left + 12, " Помощь "_cp, overlay::kPanelHeading));
    // The keys in their colour, then the words; a line without keys is words alone.
    EXPECT_TRUE(cellShows(composed, 12, place.left, '\xB3', overlay::kPanelFrame));
    // The frame takes offset 0 and a blank offset 1, so the six letters fill offsets 2 to 7 and
    // the dash follows at 8.
    EXPECT_TRUE(cellsShow(composed, 12, place.left + 2, "Пробел"_cp, overlay::kPanelKeys));
    EXPECT_TRUE(cellsShow(composed, 12, place.left + 8, " - дальше"_cp, overlay::kPanelWords));
    EXPECT_TRUE(cellShows(composed, 13, place.left, '\xC3', overlay::kPanelFrame));
    EXPECT_TRUE(cellShows(composed, 13, place.left + 10, '\xC4', overlay::kPanelFrame));
    EXPECT_TRUE(cellShows(composed, 13, right, '\xB4', overlay::kPanelFrame));
    // Inside the frame are 30 cells: a blank, 28 of text and a blank that must be painted too. The
    // literal ends in three blanks, and substr cuts it to those 30.
    EXPECT_TRUE(cellsShow(composed, 14, place.left + 1, " Снимки и записи: /home/pupil   "_cp.substr(0, 30),
                          overlay::kPanelWords));
    for (int row = 1; row <= display::kTextRows; ++row)
        for (int column = 1; column <= display::kTextColumns; ++column)
            if (!insidePlace(place, row, column)) {
                ASSERT_TRUE(cellUnchanged(composed, picture, row, column)) << row << ", " << column;
            }
}

TEST(OverlayDrawing, APanelOfTooManyOrTooLongLinesStaysWithinTheScreen) {
    // Both measures exceed the 80 x 25 screen, so the place has to be clamped; centring the full
    // size would give a left and a top below 1.
    const std::vector<PanelLine> lines(40, PanelLine{std::string(100, 'k'), std::string(100, 'w')});
    const auto place = overlay::panelPlace(lines);
    EXPECT_EQ(place.left, 1);
    EXPECT_EQ(place.width, 80);
    EXPECT_EQ(place.top, 1);
    EXPECT_EQ(place.height, 25);
    const auto composed = overlay::withHelpPanel(patterned(), lines);
    // The keys cut at the panel's width, the frame whole.
    EXPECT_TRUE(cellsShow(composed, 2, 3, std::string(76, 'k'), overlay::kPanelKeys));
    EXPECT_TRUE(cellShows(composed, 2, 80, '\xB3', overlay::kPanelFrame));
    EXPECT_TRUE(cellShows(composed, 25, 1, '\xC0', overlay::kPanelFrame));
}

TEST(OverlayDrawing, TheHintStandsAtTheRightOfTheBottomRow) {
    const auto picture = patterned();
    const auto composed = overlay::withHint(picture);
    constexpr auto hint = " F1 - помощь "_cp;
    // The hint is 13 cells, so it starts at 81 - 13 = 68 and its last blank falls on column 80.
    const int column = 81 - static_cast<int>(hint.size());
    EXPECT_TRUE(cellsShow(composed, overlay::kHintRow, column, hint, overlay::kHintColours));
    EXPECT_TRUE(cellUnchanged(composed, picture, overlay::kHintRow, column - 1));
    EXPECT_TRUE(cellUnchanged(composed, picture, overlay::kHintRow - 1, 80));
    EXPECT_NE(composed, picture);
}

TEST(OverlayDrawing, ANoticeIsCentredAboveTheHintAndKeepsTheEndOfALongText) {
    const auto picture = patterned();
    struct Case {
        std::string text;
        std::string shown;  // with its blanks
        int column;
    };
    // The first text makes 30 cells with its blanks, leaving 25 before it. The second has 128
    // characters where a row holds 78 between blanks: three dots and the last 75, which are 67 of
    // the path and the 8 of "/end.png".
    const std::string path(120, 'p');
    const std::vector<Case> cases = {
        {std::string("Снимок сохранён: /home/a.png"_cp), std::string(" Снимок сохранён: /home/a.png "_cp), 26},
        {path + "/end.png", " ..." + path.substr(0, 67) + "/end.png ", 1},
    };
    for (const auto& c : cases) {
        const auto composed = overlay::withNotice(picture, c.text);
        EXPECT_TRUE(cellsShow(composed, overlay::kNoticeRow, c.column, c.shown, overlay::kNoticeColours)) << c.text;
        // A notice from column 1 has no cell to its left; column 0 would index pixels outside the
        // row.
        if (c.column > 1) {
            EXPECT_TRUE(cellUnchanged(composed, picture, overlay::kNoticeRow, c.column - 1));
        }
        EXPECT_TRUE(cellUnchanged(composed, picture, overlay::kHintRow, 40));
    }
}

}  // namespace
