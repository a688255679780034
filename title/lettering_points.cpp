// The dots of the chalk handwriting on the title blackboard. Each glyph's
// shape is written out point by point in the order the chalk puts the dots
// down; a glyph the hand writes again, dot for dot, elsewhere is the same
// shape moved on.
#include "title/lettering_points.h"

#include <cstddef>
#include <iterator>

namespace title {
namespace {

// clang-format off
// ---------------------------------------------------------------------------
// The date, first line: "19 мая".
// 1: the flag, the stem, the foot
constexpr LogicalPoint kDate1One1[] = {
    {130, 59}, {131, 58}, {128, 60}, {132, 57}, {132, 58}, {132, 59}, {132, 60}, {132, 61},
    {132, 65}, {130, 66}, {132, 62}, {132, 63}, {132, 64}, {132, 64}, {131, 66}, {132, 66},
    {133, 66}, {134, 66}, {135, 66}, {129, 66},
};

// 9: the loop from the top right round to the left and back up, then the tail
constexpr LogicalPoint kDate1Nine1[] = {
    {145, 58}, {144, 57}, {143, 57}, {142, 57}, {141, 57}, {140, 58}, {139, 59}, {139, 60},
    {139, 61}, {140, 62}, {141, 63}, {142, 63}, {143, 63}, {144, 62}, {145, 61}, {145, 60},
    {145, 59}, {145, 62}, {145, 63}, {145, 64}, {144, 65}, {143, 66}, {142, 66}, {141, 66},
    {140, 66}, {139, 65}, {139, 64},
};

// м: left leg, the dip, right leg
constexpr LogicalPoint kDate1Em1[] = {
    {154, 66}, {155, 65}, {155, 64}, {155, 63}, {155, 62}, {155, 61}, {156, 62}, {157, 63},
    {157, 64}, {158, 62}, {159, 61}, {159, 62}, {159, 63}, {159, 64}, {159, 65}, {159, 66},
};

// а: the bowl, then the stem
constexpr LogicalPoint kDate1A1[] = {
    {166, 62}, {165, 61}, {164, 61}, {163, 61}, {162, 62}, {162, 63}, {162, 64}, {162, 65},
    {163, 66}, {164, 66}, {165, 66}, {166, 61}, {166, 63}, {166, 64}, {166, 65}, {166, 66},
    {167, 66},
};

// я: the bowl from the top right, the leg, the stem
constexpr LogicalPoint kDate1Ya1[] = {
    {175, 61}, {174, 61}, {173, 61}, {172, 61}, {171, 62}, {171, 63}, {172, 64}, {173, 64},
    {174, 64}, {175, 64}, {172, 65}, {171, 66}, {175, 62}, {175, 63}, {175, 65}, {175, 66},
};

// The date, second line: "1994 года.", a little to the left.
// 1: the flag, the stem, the foot
constexpr LogicalPoint kDate2One1[] = {
    {121, 70}, {122, 69}, {120, 71}, {119, 72}, {122, 70}, {122, 71}, {122, 72}, {122, 73},
    {122, 74}, {122, 75}, {122, 76}, {122, 77}, {122, 78}, {119, 78}, {120, 78}, {121, 78},
    {123, 78}, {124, 78}, {125, 78},
};

// 4: the slant and the bar, then the stem through it
constexpr LogicalPoint kDate2Four1[] = {
    {154, 69}, {153, 70}, {153, 71}, {152, 72}, {151, 73}, {151, 74}, {150, 75}, {151, 75},
    {152, 75}, {153, 75}, {154, 75}, {155, 75}, {154, 71}, {154, 72}, {154, 73}, {154, 74},
    {154, 75}, {154, 76}, {154, 77}, {154, 78},
};

// г: the stem up and the arm
constexpr LogicalPoint kDate2Ge1[] = {
    {161, 78}, {161, 77}, {161, 76}, {161, 75}, {161, 74}, {162, 74}, {163, 74}, {164, 74},
    {164, 75},
};

// о: round from the top right, overlapping where it closes
constexpr LogicalPoint kDate2O1[] = {
    {170, 74}, {169, 74}, {168, 74}, {167, 75}, {167, 76}, {167, 77}, {167, 78}, {168, 78},
    {169, 78}, {170, 77}, {170, 76}, {170, 75}, {170, 74}, {169, 74},
};

// д: the body, then the base
constexpr LogicalPoint kDate2De1[] = {
    {173, 77}, {174, 76}, {174, 75}, {175, 74}, {176, 74}, {177, 74}, {177, 75}, {177, 76},
    {177, 77}, {172, 78}, {173, 78}, {174, 78}, {175, 78}, {176, 78}, {177, 78}, {178, 78},
};

// а: the bowl, then the stem
constexpr LogicalPoint kDate2A1[] = {
    {183, 74}, {182, 74}, {181, 75}, {181, 76}, {181, 77}, {182, 78}, {183, 78}, {184, 74},
    {184, 75}, {184, 76}, {184, 77}, {184, 78},
};

// the full stop
constexpr LogicalPoint kDate2Stop1[] = {{187, 78}};

constexpr LetteringGlyph kDate[] = {
    {"1", kDate1One1},
    {"9", kDate1Nine1},
    {"м", kDate1Em1},
    {"а", kDate1A1},
    {"я", kDate1Ya1},
    {"1", kDate2One1},
    {"9", kDate1Nine1, {-10, 12}},  // the 9 of "19", a line lower and further left
    {"9", kDate1Nine1, {0, 12}},    // the 9 of "19", a line lower
    {"4", kDate2Four1},
    {"г", kDate2Ge1},
    {"о", kDate2O1},
    {"д", kDate2De1},
    {"а", kDate2A1},
    {"full stop", kDate2Stop1},
};

// ---------------------------------------------------------------------------
// The credits block, line 1: "Физика" (80,87)-(126,95).
// Ф: left half of the bowl, the stem, right half
constexpr LogicalPoint kCredits1CapEf1[] = {
    {84, 89}, {83, 89}, {82, 89}, {81, 89}, {80, 90}, {80, 91}, {80, 92}, {81, 93},
    {82, 93}, {83, 93}, {84, 93}, {85, 87}, {85, 88}, {85, 89}, {85, 90}, {85, 91},
    {85, 92}, {85, 93}, {85, 94}, {85, 95}, {85, 89}, {86, 89}, {87, 89}, {88, 89},
    {89, 89}, {90, 90}, {90, 91}, {90, 92}, {89, 93}, {88, 93}, {87, 93}, {86, 93},
    {85, 93},
};

// и: left stem, the slant, right stem
constexpr LogicalPoint kCredits1I1[] = {
    {93, 91}, {93, 92}, {93, 93}, {93, 94}, {93, 95}, {94, 94}, {95, 93}, {96, 92},
    {97, 91}, {97, 92}, {97, 93}, {97, 94}, {97, 95},
};

// з: upper curve, lower curve
constexpr LogicalPoint kCredits1Ze1[] = {
    {100, 91}, {101, 91}, {102, 91}, {103, 91}, {104, 92}, {103, 93}, {102, 93}, {104, 94},
    {103, 95}, {102, 95}, {101, 95}, {100, 94},
};

// к: the stem, then the arms
constexpr LogicalPoint kCredits1Ka1[] = {
    {114, 91}, {114, 92}, {114, 93}, {114, 94}, {114, 95}, {118, 91}, {117, 91}, {116, 92},
    {115, 93}, {116, 94}, {117, 95}, {118, 95},
};

// а: the bowl, then the stem
constexpr LogicalPoint kCredits1A1[] = {
    {124, 92}, {123, 91}, {122, 91}, {121, 92}, {121, 93}, {121, 94}, {122, 95}, {123, 95},
    {124, 95}, {125, 91}, {125, 92}, {125, 93}, {125, 94}, {126, 95},
};

// The credits block, line 2: "Средняя Школа" (100,101)-(192,108).
// С: one curve from the top right
constexpr LogicalPoint kCredits2CapEs1[] = {
    {105, 102}, {104, 101}, {103, 101}, {102, 101}, {101, 101}, {100, 102}, {100, 103}, {100, 104},
    {100, 105}, {100, 106}, {100, 107}, {101, 108}, {102, 108}, {103, 108}, {104, 108}, {105, 107},
};

// р: the stem, then the bowl
constexpr LogicalPoint kCredits2Er1[] = {
    {108, 104}, {108, 105}, {108, 106}, {108, 107}, {108, 108}, {109, 104}, {110, 104}, {111, 104},
    {112, 105}, {111, 106}, {110, 106}, {109, 106},
};

// е: the bar, then the curve
constexpr LogicalPoint kCredits2Ye1[] = {
    {116, 106}, {117, 106}, {118, 106}, {119, 106}, {119, 105}, {118, 104}, {117, 104}, {116, 104},
    {115, 105}, {115, 106}, {115, 107}, {116, 108}, {117, 108},
};

// н: left stem, the bar, right stem
constexpr LogicalPoint kCredits2En1[] = {
    {131, 104}, {131, 105}, {131, 106}, {131, 107}, {131, 108}, {132, 106}, {133, 106}, {134, 106},
    {135, 104}, {135, 105}, {135, 106}, {135, 107}, {135, 108},
};

// я: the stem up, the bowl, the leg
constexpr LogicalPoint kCredits2Ya1[] = {
    {142, 108}, {142, 107}, {142, 106}, {142, 105}, {142, 104}, {141, 104}, {140, 104}, {139, 105},
    {140, 106}, {141, 106}, {139, 107}, {138, 108},
};

// Ш: left stem and the base, middle stem, right stem
constexpr LogicalPoint kCredits2CapSha1[] = {
    {157, 101}, {157, 102}, {157, 103}, {157, 104}, {157, 105}, {157, 106}, {157, 107}, {157, 108},
    {158, 108}, {159, 108}, {160, 108}, {161, 108}, {162, 108}, {163, 108}, {160, 101}, {160, 102},
    {160, 103}, {160, 104}, {160, 105}, {160, 106}, {160, 107}, {163, 101}, {163, 102}, {163, 103},
    {163, 104}, {163, 105}, {163, 106}, {163, 107},
};

// к: the stem, then the arms
constexpr LogicalPoint kCredits2Ka1[] = {
    {166, 103}, {166, 104}, {166, 105}, {166, 106}, {166, 107}, {166, 108}, {170, 103}, {169, 104},
    {168, 105}, {167, 106}, {168, 107}, {169, 108}, {170, 108},
};

// о: round from the top right
constexpr LogicalPoint kCredits2O1[] = {
    {176, 103}, {175, 103}, {174, 103}, {173, 104}, {173, 105}, {173, 106}, {173, 107}, {174, 108},
    {175, 108}, {176, 108}, {177, 107}, {177, 106}, {177, 105}, {177, 104},
};

// л: the left leg and the roof, the right stem
constexpr LogicalPoint kCredits2El1[] = {
    {180, 108}, {181, 107}, {181, 106}, {182, 105}, {182, 104}, {182, 103}, {183, 103}, {184, 103},
    {184, 104}, {184, 105}, {184, 106}, {184, 107}, {184, 108},
};

// а: the bowl, then the stem
constexpr LogicalPoint kCredits2A1[] = {
    {190, 103}, {189, 103}, {188, 103}, {187, 104}, {187, 105}, {187, 106}, {187, 107}, {188, 108},
    {189, 108}, {190, 108}, {191, 103}, {191, 104}, {191, 105}, {191, 106}, {191, 107}, {192, 108},
};

// The credits block, line 3: "Кружок Физики" (100,115)-(205,123).
// К: the stem, then the arms
constexpr LogicalPoint kCredits3CapKa1[] = {
    {100, 115}, {100, 116}, {100, 117}, {100, 118}, {100, 119}, {100, 120}, {100, 121}, {100, 122},
    {100, 123}, {107, 115}, {106, 116}, {105, 117}, {104, 117}, {103, 118}, {102, 119}, {101, 119},
    {102, 120}, {103, 121}, {104, 122}, {105, 122}, {106, 123}, {107, 123},
};

// р: the stem, then the bowl
constexpr LogicalPoint kCredits3Er1[] = {
    {111, 118}, {111, 119}, {111, 120}, {111, 121}, {111, 122}, {111, 123}, {112, 118}, {113, 118},
    {114, 118}, {115, 118}, {116, 119}, {116, 120}, {115, 121}, {114, 121}, {113, 121}, {112, 121},
};

// у: the left arm, then the right arm and the tail
constexpr LogicalPoint kCredits3U1[] = {
    {120, 118}, {121, 119}, {122, 120}, {123, 121}, {126, 118}, {125, 119}, {124, 120}, {123, 121},
    {122, 122}, {121, 123}, {120, 123},
};

// ж: the left arms, the stem, the right arms
constexpr LogicalPoint kCredits3Zhe1[] = {
    {130, 118}, {131, 119}, {132, 120}, {133, 120}, {133, 121}, {132, 122}, {131, 123}, {130, 123},
    {134, 118}, {134, 119}, {134, 120}, {134, 121}, {134, 122}, {134, 123}, {138, 118}, {137, 119},
    {136, 120}, {135, 120}, {135, 121}, {136, 122}, {137, 123}, {138, 123},
};

// о: round from the top right, overlapping where it closes
constexpr LogicalPoint kCredits3O1[] = {
    {146, 118}, {145, 118}, {144, 118}, {143, 118}, {143, 119}, {142, 119}, {142, 120}, {142, 121},
    {142, 122}, {143, 122}, {143, 123}, {144, 123}, {145, 123}, {146, 123}, {146, 122}, {147, 122},
    {147, 121}, {147, 120}, {147, 119}, {146, 119}, {146, 118},
};

// к: the stem, then the arms
constexpr LogicalPoint kCredits3Ka1[] = {
    {151, 118}, {151, 119}, {151, 120}, {151, 121}, {151, 122}, {151, 123}, {156, 118}, {155, 118},
    {154, 119}, {153, 120}, {152, 120}, {153, 121}, {154, 122}, {155, 123}, {156, 123},
};

// Ф: left half of the bowl, the stem, right half
constexpr LogicalPoint kCredits3CapEf1[] = {
    {170, 117}, {169, 117}, {168, 117}, {167, 118}, {167, 119}, {167, 120}, {168, 121}, {169, 121},
    {170, 121}, {171, 116}, {171, 117}, {171, 118}, {171, 119}, {171, 120}, {171, 121}, {171, 122},
    {171, 123}, {171, 117}, {172, 117}, {173, 117}, {174, 117}, {175, 118}, {175, 119}, {175, 120},
    {174, 121}, {173, 121}, {172, 121}, {171, 121},
};

// и: left stem, the slant, right stem
constexpr LogicalPoint kCredits3I1[] = {
    {178, 118}, {178, 119}, {178, 120}, {178, 121}, {178, 122}, {178, 123}, {179, 122}, {179, 121},
    {180, 119}, {181, 118}, {181, 119}, {181, 120}, {181, 121}, {181, 122}, {181, 123},
};

// з: upper curve, lower curve
constexpr LogicalPoint kCredits3Ze1[] = {
    {184, 118}, {185, 118}, {186, 118}, {187, 119}, {186, 120}, {185, 120}, {187, 121}, {187, 122},
    {186, 123}, {185, 123}, {184, 123}, {184, 122},
};

// к: the stem, then the arms
constexpr LogicalPoint kCredits3Ka2[] = {
    {196, 118}, {196, 119}, {196, 120}, {196, 121}, {196, 122}, {196, 123}, {199, 118}, {198, 119},
    {197, 120}, {198, 121}, {199, 122}, {199, 123},
};

constexpr LetteringGlyph kCredits[] = {
    {"line 1: Ф", kCredits1CapEf1},
    {"line 1: и", kCredits1I1},
    {"line 1: з", kCredits1Ze1},
    {"line 1: и", kCredits1I1, {14, 0}},
    {"line 1: к", kCredits1Ka1},
    {"line 1: а", kCredits1A1},
    {"line 2: С", kCredits2CapEs1},
    {"line 2: р", kCredits2Er1},
    {"line 2: е", kCredits2Ye1},
    {"line 2: д", kDate2De1, {-50, 30}},  // the д of "года"
    {"line 2: н", kCredits2En1},
    {"line 2: я", kCredits2Ya1},
    {"line 2: я", kCredits2Ya1, {6, 0}},
    {"line 2: Ш", kCredits2CapSha1},
    {"line 2: к", kCredits2Ka1},
    {"line 2: о", kCredits2O1},
    {"line 2: л", kCredits2El1},
    {"line 2: а", kCredits2A1},
    {"line 3: К", kCredits3CapKa1},
    {"line 3: р", kCredits3Er1},
    {"line 3: у", kCredits3U1},
    {"line 3: ж", kCredits3Zhe1},
    {"line 3: о", kCredits3O1},
    {"line 3: к", kCredits3Ka1},
    {"line 3: Ф", kCredits3CapEf1},
    {"line 3: и", kCredits3I1},
    {"line 3: з", kCredits3Ze1},
    {"line 3: и", kCredits3I1, {12, 0}},
    {"line 3: к", kCredits3Ka2},
    {"line 3: и", kCredits3I1, {24, 0}},
};

// Where each line of the credits block begins in kCredits, and where the block ends.
constexpr std::size_t kCreditsLineStart[] = {0, 6, 18, 30};
static_assert(kCreditsLineStart[3] == std::size(kCredits));

// ---------------------------------------------------------------------------
// The title line, first word: "Лабораторная" - the capital, then small capitals.
// Л: the foot, left leg, top bar, right leg
constexpr LogicalPoint kLab1El1[] = {
    {70, 96}, {71, 96}, {71, 95}, {71, 94}, {71, 93}, {71, 92}, {71, 91}, {72, 90},
    {73, 90}, {74, 90}, {75, 90}, {76, 90}, {76, 91}, {76, 92}, {76, 93}, {76, 94},
    {76, 95}, {76, 96},
};

// а: left leg up, over the top, right leg down, the crossbar
constexpr LogicalPoint kLab1A1[] = {
    {80, 96}, {80, 95}, {80, 94}, {80, 93}, {80, 92}, {81, 91}, {82, 91}, {83, 92},
    {83, 93}, {83, 94}, {83, 95}, {83, 96}, {81, 94}, {82, 94},
};

// б: top bar, stem, then the bowl
constexpr LogicalPoint kLab1Be1[] = {
    {91, 91}, {90, 91}, {89, 91}, {88, 91}, {87, 91}, {87, 92}, {87, 93}, {87, 94},
    {87, 95}, {87, 96}, {88, 96}, {89, 96}, {90, 96}, {91, 95}, {91, 94}, {90, 93},
    {89, 93},
};

// о: round from the top right
constexpr LogicalPoint kLab1O1[] = {
    {98, 91}, {97, 91}, {96, 91}, {96, 92}, {95, 92}, {95, 93}, {95, 94}, {95, 95},
    {96, 95}, {96, 96}, {97, 96}, {98, 96}, {98, 95}, {99, 95}, {99, 94}, {99, 93},
    {99, 92}, {98, 92},
};

// р: the stem, then the bowl
constexpr LogicalPoint kLab1Er1[] = {
    {103, 91}, {103, 92}, {103, 93}, {103, 94}, {103, 95}, {103, 96}, {104, 91}, {105, 91},
    {106, 91}, {107, 92}, {107, 93}, {106, 94}, {105, 94}, {104, 94},
};

// а: left leg up, over the top, right leg down, the crossbar
constexpr LogicalPoint kLab1A2[] = {
    {110, 96}, {110, 95}, {110, 94}, {110, 93}, {110, 92}, {111, 91}, {112, 91}, {113, 91},
    {114, 92}, {114, 93}, {114, 94}, {114, 95}, {114, 96}, {110, 94}, {111, 94}, {112, 94},
    {113, 94},
};

// т: the bar, then the stem
constexpr LogicalPoint kLab1Te1[] = {
    {118, 91}, {119, 91}, {120, 91}, {121, 91}, {122, 91}, {120, 91}, {120, 92}, {120, 93},
    {120, 94}, {120, 95}, {120, 96},
};

// о: round from the top right
constexpr LogicalPoint kLab1O2[] = {
    {130, 91}, {129, 91}, {128, 91}, {127, 91}, {127, 92}, {126, 92}, {126, 93}, {126, 94},
    {126, 95}, {127, 95}, {127, 96}, {128, 96}, {129, 96}, {130, 96}, {130, 95}, {131, 95},
    {131, 94}, {131, 93}, {131, 92}, {130, 92},
};

// р: the stem, then the bowl
constexpr LogicalPoint kLab1Er2[] = {
    {134, 91}, {134, 92}, {134, 93}, {134, 94}, {134, 95}, {134, 96}, {134, 91}, {135, 91},
    {136, 91}, {137, 91}, {138, 91}, {139, 92}, {139, 93}, {138, 94}, {137, 94}, {136, 94},
    {135, 94}, {134, 94},
};

// н: left leg, back up to the crossbar, right leg
constexpr LogicalPoint kLab1En1[] = {
    {142, 91}, {142, 92}, {142, 93}, {142, 94}, {142, 95}, {142, 96}, {142, 95}, {142, 94},
    {143, 94}, {144, 94}, {145, 91}, {145, 92}, {145, 93}, {145, 94}, {145, 95}, {145, 96},
};

// я: the stem up, the bowl, the leg
constexpr LogicalPoint kLab1Ya1[] = {
    {161, 96}, {161, 95}, {161, 94}, {161, 93}, {161, 92}, {161, 91}, {160, 91}, {159, 91},
    {158, 91}, {157, 92}, {157, 93}, {158, 94}, {159, 94}, {160, 94}, {157, 95}, {156, 96},
};

// The title line, second word: "работа."; its р, б, о, second а and the
// full stop are earlier glyphs written again further right.
// а: left leg up, over the top, right leg down, the crossbar
constexpr LogicalPoint kLab2A1[] = {
    {184, 96}, {184, 95}, {184, 94}, {184, 93}, {184, 92}, {185, 91}, {186, 91}, {187, 91},
    {188, 92}, {188, 93}, {188, 94}, {188, 95}, {188, 96}, {185, 94}, {186, 94}, {187, 94},
};

// т: the bar, then the stem
constexpr LogicalPoint kLab2Te1[] = {
    {210, 91}, {211, 91}, {212, 91}, {213, 91}, {214, 91}, {212, 92}, {212, 93}, {212, 94},
    {212, 95}, {212, 96},
};

constexpr LetteringGlyph kLabWork[] = {
    {"Л", kLab1El1},
    {"а", kLab1A1},
    {"б", kLab1Be1},
    {"о", kLab1O1},
    {"р", kLab1Er1},
    {"а", kLab1A2},
    {"т", kLab1Te1},
    {"о", kLab1O2},
    {"р", kLab1Er2},
    {"н", kLab1En1},
    {"а", kLab1A1, {69, 0}},    // the first а
    {"я", kLab1Ya1},
    {"р", kLab1Er1, {73, 0}},   // "работа.": the first р of "Лабораторная"
    {"а", kLab2A1},
    {"б", kLab1Be1, {105, 0}},  // the б of "Лабораторная"
    {"о", kLab1O2, {74, 0}},    // the second о of "Лабораторная"
    {"т", kLab2Te1},
    {"а", kLab2A1, {35, 0}},    // the first а of "работа"
    {"full stop", kDate2Stop1, {40, 18}},  // the full stop of the date
};
// clang-format on

}  // namespace

std::span<const LetteringGlyph> dateLettering() { return kDate; }

std::span<const LetteringGlyph> creditsLettering() { return kCredits; }

std::span<const LetteringGlyph> creditsLine(int line) {
    if (line < 1 || line > 3) return {};
    const std::size_t first = kCreditsLineStart[line - 1];
    return std::span<const LetteringGlyph>(kCredits).subspan(first, kCreditsLineStart[line] - first);
}

std::span<const LetteringGlyph> labWorkLettering() { return kLabWork; }

}  // namespace title
