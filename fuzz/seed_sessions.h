// The real sessions that seed the fuzzer: each is written to fuzz/corpus/
// under its name, in the fuzzer's key encoding, by st_fuzz_corpus. The
// scripts are in the command line's --keys notation.
#pragma once

#include <array>
#include <string_view>

namespace fuzz {

struct SeedSession {
    std::string_view name;
    std::string_view script;
    int exitStatus;          // how the run ends
    std::string_view shows;  // a text (UTF-8) that some screen waiting for a key shows
};

inline constexpr std::array<SeedSession, 11> kSeedSessions = {{
    // The title, then the menu waits.
    {"title", "  ", 3, "МEHЮ"},
    // The text description and back to the (now yellow) menu.
    {"text-description", "  {Enter} ", 3, "НАЖМИТЕ ПРОБЕЛ"},
    // The seven pictures of the graphic description and back to the menu.
    {"scenes", "  {Down}{Enter}       ", 3, "МEHЮ"},
    // Every cell filled in, the button, the result line, back to the menu.
    {"table-result",
     "  {Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} ", 3,
     "Коэффициэнт повеpхностного натяжения pавен"},
    // The largest and the smallest numbers the cells hold, every question
    // answered No: the computation goes beyond single precision.
    {"table-extremes",
     "  {Down}{Down}{Enter}99999999999999.000001.000001{Enter}9999999999999999999999999999{Down}{Enter}nnnnnnnnnn ",
     3, "Коэффициэнт повеpхностного натяжения"},
    // Typing, moving and erasing: points, Delete, Backspace, a seven-digit
    // number, the arrows across the gaps between cells and rows.
    {"table-editing",
     "  {Down}{Down}{Enter}12.5{Left}{Left}{Delete}{Backspace}..34{Right}{Right}{Right}{Enter}"
     "7{Backspace}{Backspace}{Backspace}9999999{Right}{Right}{Right}{Right}8.{Up}{Down}{Down}{Up}1 .5"
     "{Down}{Down}{Left}{Up}",
     3, "Введите числа в таблицу"},
    // The range question in the Latin layout: y changes m, N and n keep the
    // empty cells; the verdict that nothing can be said.
    {"range-latin", "  {Down}{Down}{Enter}{Down}{Down}{Enter}y250{Down}{Down}{Enter}NnNn ", 3,
     "Нельзя ничего сказать о"},
    // Y and Enter answer yes; every value then passes and the result shows.
    {"range-latin-enter",
     "  {Down}{Down}{Enter}{Down}{Down}{Enter}Y20{Enter}3{Enter}12{Enter}{Down}{Down}{Enter}{Enter}6{Down}{Down}{Enter} ",
     3, "pавен"},
    // The range question in the Cyrillic layout: н and Н answer yes.
    {"range-cyrillic-yes",
     "  {Down}{Down}{Enter}{Down}{Down}{Enter}н10{Enter}2{Enter}{Enter}5{Down}{Down}{Enter}Н10{Down}{Down}{Enter} ", 3,
     "L - слишком мал"},
    // т and Т keep every empty cell.
    {"range-cyrillic-no", "  {Down}{Down}{Enter}{Down}{Down}{Enter}тТтТ ", 3, "⌂X' - слишком мало"},
    // Every item in turn, and the closing picture ends the program.
    {"tour", "  {Enter} {Down}{Enter}       {Down}{Down}{Enter}{Down}{Down}{Enter}NnNn {Up}{Enter}", 0, "МEHЮ"},
}};

}  // namespace fuzz
