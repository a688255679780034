// The real sessions that seed the fuzzer: each is written to fuzz/corpus/
// under its name, in the fuzzer's key encoding, by st_fuzz_corpus. The
// scripts are in the command line's --keys notation.
#pragma once

#include <array>
#include <string_view>

#include "display/program_stop.h"

namespace fuzz {

using display::ExitStatus;
// How a session ends: waiting for a key when its keys have run out, or ended.
inline constexpr ExitStatus kWaits = ExitStatus::keysRanOut;
inline constexpr ExitStatus kEnds = ExitStatus::ended;

struct SeedSession {
    std::string_view name;
    std::string_view script;
    ExitStatus exitStatus;   // how the run ends
    std::string_view shows;  // a text (UTF-8) that some screen waiting for a key shows
};

inline constexpr std::array<SeedSession, 11> kSeedSessions = {{
    // The title, then the menu waits.
    {"title", "  ", kWaits, "МEHЮ"},
    // The text description and back to the (now yellow) menu.
    {"text-description", "  {Enter} ", kWaits, "НАЖМИТЕ ПРОБЕЛ"},
    // The seven pictures of the graphic description and back to the menu.
    {"scenes", "  {Down}{Enter}       ", kWaits, "МEHЮ"},
    // Every cell filled in, the button, the result line, back to the menu.
    {"table-result",
     "  {Down}{Down}{Enter}10{Enter}2{Enter}10{Enter}5{Enter}.1{Enter}.1{Enter}.1{Enter}.1{Down}{Enter} ", kWaits,
     "Коэффициэнт повеpхностного натяжения pавен"},
    // The largest and the smallest numbers the cells hold, every question
    // answered No: the computation goes beyond single precision.
    {"table-extremes",
     "  {Down}{Down}{Enter}99999999999999.000001.000001{Enter}9999999999999999999999999999{Down}{Enter}nnnnnnnnnn ",
     kWaits, "Коэффициэнт повеpхностного натяжения"},
    // Typing, moving and erasing: points, Delete, Backspace, a seven-digit
    // number, the arrows across the gaps between cells and rows.
    {"table-editing",
     "  {Down}{Down}{Enter}12.5{Left}{Left}{Delete}{Backspace}..34{Right}{Right}{Right}{Enter}"
     "7{Backspace}{Backspace}{Backspace}9999999{Right}{Right}{Right}{Right}8.{Up}{Down}{Down}{Up}1 .5"
     "{Down}{Down}{Left}{Up}",
     kWaits, "Введите числа в таблицу"},
    // The range question in the Latin layout: y changes m, N and n keep the
    // empty cells; the verdict that nothing can be said.
    {"range-latin", "  {Down}{Down}{Enter}{Down}{Down}{Enter}y250{Down}{Down}{Enter}NnNn ", kWaits,
     "Нельзя ничего сказать о"},
    // Y and Enter answer yes; every value then passes and the result shows.
    {"range-latin-enter",
     "  "
     "{Down}{Down}{Enter}{Down}{Down}{Enter}Y20{Enter}3{Enter}12{Enter}{Down}{Down}{Enter}{Enter}6{Down}{Down}{Enter} ",
     kWaits, "pавен"},
    // The range question in the Cyrillic layout: н and Н answer yes.
    {"range-cyrillic-yes",
     "  {Down}{Down}{Enter}{Down}{Down}{Enter}н10{Enter}2{Enter}{Enter}5{Down}{Down}{Enter}Н10{Down}{Down}{Enter} ",
     kWaits, "L - слишком мал"},
    // т and Т keep every empty cell.
    {"range-cyrillic-no", "  {Down}{Down}{Enter}{Down}{Down}{Enter}тТтТ ", kWaits, "⌂X' - слишком мало"},
    // Every item in turn, and the closing picture ends the program.
    {"tour", "  {Enter} {Down}{Enter}       {Down}{Down}{Enter}{Down}{Down}{Enter}NnNn {Up}{Enter}", kEnds, "МEHЮ"},
}};

}  // namespace fuzz
