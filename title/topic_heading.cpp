#include "title/topic_heading.h"

#include <array>

#include "display/colours.h"
#include "display/cp866.h"
#include "display/shapes.h"

namespace title {

using namespace display::literals;

namespace {

constexpr std::string_view kQuotationMark = "\""_cp;

// The letters that hold the counters (P is the Latin letter of the texts).
constexpr char kO = "О"_cp[0];
constexpr char kEr = 'P';
constexpr char kDe = "Д"_cp[0];
constexpr char kEf = "Ф"_cp[0];
constexpr char kA = "А"_cp[0];
constexpr char kVe = "В"_cp[0];
constexpr char kYa = "Я"_cp[0];

}  // namespace

const std::array<HeadingPiece, 6> kHeadingPieces = {{
    {14, 14, "ПО TEМE: "_cp, false},
    {0, 0, kQuotationMark, false},
    {0, 0, "ОПPEДEЛEНИE КОЭФФEЦИEНTА ПОВEPХНОСT-"_cp, true},
    {15, 24, "НОГО НАTЯЖEНИЯ ВОДЫ.(МETОДОМ ОTPЫ-"_cp, true},
    {16, 24, "ВА КАPКАСИКА)"_cp, false},
    {0, 0, kQuotationMark, true},
}};

// The counters in the order they are filled. Five points sit where this
// font's letters differ from the font they were first placed for, so that
// each lies inside its counter rather than on a stroke:
//  - the two Ф of row 14 have their counters in the glyph's rows 6 and 7,
//    so their four points are one unit higher (y 108 instead of 109), and
//    the right counter of the second Ф is one unit further right (x 174
//    instead of 173);
//  - the В of row 15, column 39 begins its stroke at the cell's second pixel
//    column, so its third point moves from (167, 117) to (168, 118), into
//    the lower counter.
// clang-format off
const std::array<CounterPoint, 37> kCounterPoints = {{
    {103, 108, 14, 24, kO},
    {160, 107, 14, 37, kO},
    {120, 109, 14, 28, kDe},
    {167, 108, 14, 39, kEf},  // moved from (167, 109)
    {169, 108, 14, 39, kEf},  // moved from (169, 109)
    {172, 108, 14, 40, kEf},  // moved from (172, 109)
    {174, 108, 14, 40, kEf},  // moved from (173, 109)
    {230, 107, 14, 53, kEr},
    {203, 107, 14, 47, kA},
    {221, 107, 14, 51, kVe},
    {221, 109, 14, 51, kVe},
    {217, 107, 14, 50, kO},
    {103, 122, 16, 24, kVe},
    {103, 125, 16, 24, kVe},
    {243, 107, 14, 56, kO},
    {212, 117, 15, 49, kDe},
    {107, 123, 16, 25, kA},
    {238, 115, 15, 55, kEr},
    {168, 118, 15, 39, kVe},  // moved from (167, 117)
    {177, 117, 15, 41, kDe},
    {63, 108, 14, 15, kO},
    {133, 123, 16, 31, kA},
    {150, 123, 16, 35, kA},
    {230, 115, 15, 53, kO},
    {120, 123, 16, 28, kA},
    {125, 123, 16, 29, kEr},
    {217, 115, 15, 50, kO},
    {160, 115, 15, 37, kYa},
    {168, 117, 15, 39, kVe},
    {168, 114, 15, 39, kVe},
    {208, 115, 15, 48, kO},
    {129, 115, 15, 30, kA},
    {137, 115, 15, 32, kYa},
    {172, 115, 15, 40, kO},
    {106, 115, 15, 25, kO},
    {116, 115, 15, 27, kO},
    {111, 107, 14, 26, kEr},
}};
// clang-format on

void printTopicHeading(display::Display& display) {
    for (const auto& piece : kHeadingPieces) {
        if (piece.row != 0) display.moveCursor(piece.row, piece.column);
        if (piece.endsLine) display.printLine(piece.text);
        else display.printText(piece.text);
    }
}

void fillLetterCounter(display::Display& display, const CounterPoint& point) {
    display.floodFill(point.x, point.y, display::colour::darkGrey, display::colour::white);
}

// Inside a white frame the board and the cells' black backgrounds turn grey
// up to the letters; the frame then sinks into the board.
void greyHeadingBackground(display::Display& display) {
    namespace colour = display::colour;
    constexpr auto steps = std::to_array<display::Shape>({
        display::box(kHeadingFrame, colour::white),
        // from a blank cell of the last line, inside the frame
        display::floodFill(110, 121, colour::darkGrey, colour::white),
        display::box(kHeadingFrame, colour::darkGrey),
    });
    display::draw(display, steps);
}

void showTopicHeading(context::Program& program) {
    auto& display = program.display();
    printTopicHeading(display);
    for (const auto& point : kCounterPoints) fillLetterCounter(display, point);
    greyHeadingBackground(display);
}

}  // namespace title
