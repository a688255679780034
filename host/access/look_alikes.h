// The Latin letters that the screens' texts use inside Russian words because
// they look the same ("Oписaниe" with a Latin O, a and e): each with the
// Cyrillic letter it stands for, as a screen reader should read it.
#pragma once

#include <array>
#include <string_view>

namespace host::access {

struct LookAlike {
    char latin;
    std::string_view cyrillic;  // UTF-8
};

inline constexpr std::array<LookAlike, 18> kLookAlikes = {{
    {'A', "А"},
    {'a', "а"},
    {'B', "В"},
    {'C', "С"},
    {'c', "с"},
    {'E', "Е"},
    {'e', "е"},
    {'H', "Н"},
    {'K', "К"},
    {'M', "М"},
    {'O', "О"},
    {'o', "о"},
    {'P', "Р"},
    {'p', "р"},
    {'T', "Т"},
    {'X', "Х"},
    {'x', "х"},
    {'y', "у"},
}};

}  // namespace host::access
