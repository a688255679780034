/*
 * Turns doubles into text along two routes, one through printf and one through std::to_chars. The
 * printf route is compiled in either case; the library's feature macro decides whether the three
 * plain-named functions call to_chars or forward to it. On the printf route every number passes
 * through one helper that measures, allocates and prints, and the shortest form is found by trying
 * precisions until the text reads back as the same double.
 */
#include "host/report/number_chars.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace host {

namespace {

// The most significant digits a double needs to read back as itself.
constexpr int kMostDigits = 17;

enum class Form { fixed, scientific };

std::string printed(Form form, int precision, double value) {
    // Windows' printf drops the sign of a NaN, which glibc's and to_chars keep.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const auto print = [&](char* to, std::size_t size) {
        return form == Form::fixed ? std::snprintf(to, size, "%.*f", precision, value)
                                   : std::snprintf(to, size, "%.*e", precision, value);
    };
    // With a null buffer and size 0, snprintf writes nothing and returns the length the text
    // needs.
    const int length = print(nullptr, 0);
    // One char more for the terminating zero snprintf writes; the returned string leaves it out.
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    print(text.data(), text.size());
    return std::string(text.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::string shortestTextByPrintf(double value) {
    // Infinities and NaN have no exponent for the search below to read, and zero needs no search;
    // a negative zero keeps its sign as "-0".
    if (!std::isfinite(value) || value == 0) return printed(Form::fixed, 0, value);
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        const std::string scientific = printed(Form::scientific, digits - 1, value);
        if (std::strtod(scientific.c_str(), nullptr) != value) continue;
        const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
        // -5.5 succeeds at two digits with exponent 0, so one decimal gives "-5.5". 1e22 succeeds
        // at one digit; the decimals would be -22, are held at 0, and the 23 characters lose to
        // "1e+22".
        const std::string fixed = printed(Form::fixed, digits - 1 - exponent > 0 ? digits - 1 - exponent : 0, value);
        return fixed.size() <= scientific.size() ? fixed : scientific;
    }
    return printed(Form::scientific, kMostDigits - 1, value);
}

std::string scientificTextByPrintf(double value, int digits) { return printed(Form::scientific, digits, value); }

std::string fixedTextByPrintf(double value, int decimals) { return printed(Form::fixed, decimals, value); }

#if defined(__cpp_lib_to_chars)

namespace {

// Room for the longest form used here: 770 exact digits and an exponent.
constexpr std::size_t kLongestText = 1100;

template <class... Format>
std::string charsOf(double value, Format... format) {
    char text[kLongestText];
    // to_chars writes no terminating zero, so the length comes from the end pointer. An empty pack
    // selects its shortest form.
    const auto end = std::to_chars(text, text + sizeof text, value, format...);
    return std::string(text, end.ptr);
}

}  // namespace

std::string shortestText(double value) { return charsOf(value); }
std::string scientificText(double value, int digits) { return charsOf(value, std::chars_format::scientific, digits); }
std::string fixedText(double value, int decimals) { return charsOf(value, std::chars_format::fixed, decimals); }

#else

std::string shortestText(double value) { return shortestTextByPrintf(value); }
std::string scientificText(double value, int digits) { return scientificTextByPrintf(value, digits); }
std::string fixedText(double value, int decimals) { return fixedTextByPrintf(value, decimals); }

#endif

}  // namespace host
