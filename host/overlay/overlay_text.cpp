#include "host/overlay/overlay_text.h"

#include "display/cp866.h"

namespace host::overlay {

namespace {

constexpr std::string_view kEllipsis = "...";

// What stands for a character code page 866 has no byte for.
std::string standIn(char32_t c) {
    if (c == U'\u2014' || c == U'\u2013') return "-";
    if (c == U'\u2026') return std::string(kEllipsis);
    return "?";
}

}  // namespace

std::string overlayText(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = display::decodeUtf8(utf8, pos);
        if (!c) {
            out += '?';
            ++pos;
            continue;
        }
        // The plus-minus byte shows a smiling face outside the program's texts.
        const auto byte = *c == display::kPlusMinusUnicode ? std::nullopt : display::cp866ByteOf(*c);
        out += byte ? std::string(1, *byte) : standIn(*c);
    }
    return out;
}

std::string shortenedFromLeft(std::string_view text, std::size_t width) {
    if (text.size() <= width) return std::string(text);
    if (width <= kEllipsis.size()) return std::string(text.substr(text.size() - width));
    return std::string(kEllipsis) + std::string(text.substr(text.size() - (width - kEllipsis.size())));
}

}  // namespace host::overlay
