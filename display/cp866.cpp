/*
 * Converts between UTF-8 and code-page-866 codes at run time: whole texts one way, where one bad
 * character rejects the lot, and single cell codes back.
 */
#include "display/cp866.h"

namespace display {

std::optional<std::string> utf8ToCp866(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = decodeUtf8(utf8, pos);
        if (!c) return std::nullopt;
        const auto b = cp866ByteOf(*c);
        if (!b) return std::nullopt;
        out.push_back(*b);
    }
    return out;
}

std::string cellCodeToUtf8(int code) {
    // Code 0 and codes outside the table stay a space.
    char32_t c = U' ';
    if (code == kPlusMinusCell) c = kPlusMinusUnicode;
    else if (code > 0 && code < 256) c = kCp866Unicode[static_cast<std::size_t>(code)];
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Three bytes suffice, since every table entry is below 0x10000: 0x2116 becomes E2 84 96.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

}  // namespace display
