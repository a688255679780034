// Build-time converter: reads a PSF console font (gzip-compressed, 8 pixels
// wide, 14 high, with a Unicode table) and writes the program's font as a C++
// source: one glyph for every code-page-866 code and one for the plus-minus
// sign.
//
//   fontgen FONT.psf.gz OUTPUT.cpp
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "display/cp866.h"

namespace {

constexpr int kGlyphHeight = 14;

std::vector<unsigned char> readGzip(const char* path) {
    std::vector<unsigned char> data;
    gzFile file = gzopen(path, "rb");
    if (!file) return data;
    unsigned char buffer[4096];
    int n = 0;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
    gzclose(file);
    return data;
}

struct Font {
    unsigned glyphCount = 0;
    unsigned height = 0;
    unsigned width = 0;
    unsigned bytesPerGlyph = 0;
    std::size_t glyphOffset = 0;
    std::map<char32_t, unsigned> glyphOf;  // Unicode character -> glyph index
};

std::uint32_t le32(const std::vector<unsigned char>& d, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(d[at + i]); };
    return byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
}

bool parsePsf1(const std::vector<unsigned char>& d, Font& font) {
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) return false;
    const unsigned mode = d[2];
    font.height = d[3];
    font.width = 8;
    font.bytesPerGlyph = font.height;
    font.glyphCount = (mode & 1) ? 512 : 256;
    font.glyphOffset = 4;
    if (!(mode & 2)) return false;  // no Unicode table
    std::size_t at = 4 + static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
    for (unsigned g = 0; g < font.glyphCount && at + 1 < d.size(); ++g) {
        while (at + 1 < d.size()) {
            const unsigned u = static_cast<unsigned>(d[at]) | (static_cast<unsigned>(d[at + 1]) << 8);
            at += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) continue;  // sequences follow; single characters suffice here
            font.glyphOf.emplace(static_cast<char32_t>(u), g);
        }
    }
    return true;
}

bool parsePsf2(const std::vector<unsigned char>& d, Font& font) {
    if (d.size() < 32 || le32(d, 0) != 0x864AB572u) return false;
    const std::uint32_t headerSize = le32(d, 8);
    const std::uint32_t flags = le32(d, 12);
    font.glyphCount = le32(d, 16);
    font.bytesPerGlyph = le32(d, 20);
    font.height = le32(d, 24);
    font.width = le32(d, 28);
    font.glyphOffset = headerSize;
    if (!(flags & 1)) return false;
    std::size_t at = headerSize + static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
    for (unsigned g = 0; g < font.glyphCount && at < d.size(); ++g) {
        while (at < d.size()) {
            if (d[at] == 0xFF) {
                ++at;
                break;
            }
            if (d[at] == 0xFE) {
                ++at;
                continue;
            }
            std::size_t pos = 0;
            const std::string rest(reinterpret_cast<const char*>(&d[at]), std::min<std::size_t>(4, d.size() - at));
            const auto c = display::decodeUtf8(rest, pos);
            if (!c) return false;
            font.glyphOf.emplace(*c, g);
            at += pos;
        }
    }
    return true;
}

// Look-alike characters that some console fonts carry instead.
char32_t alternativeOf(char32_t c) {
    switch (c) {
    case 0x25BA:
        return 0x25B6;  // black right-pointing pointer -> triangle
    case 0x25C4:
        return 0x25C0;  // black left-pointing pointer -> triangle
    default:
        return c;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen FONT.psf.gz OUTPUT.cpp\n");
        return 2;
    }
    const auto data = readGzip(argv[1]);
    Font font;
    if (data.empty() || !(parsePsf1(data, font) || parsePsf2(data, font))) {
        std::fprintf(stderr, "fontgen: %s is not a PSF font with a Unicode table\n", argv[1]);
        return 1;
    }
    if (font.width != 8 || font.height != kGlyphHeight) {
        std::fprintf(stderr, "fontgen: %s is %ux%u, the screen needs 8x14 glyphs\n", argv[1], font.width, font.height);
        return 1;
    }
    std::vector<char32_t> wanted(display::kCp866Unicode.begin(), display::kCp866Unicode.end());
    wanted.push_back(display::kPlusMinusUnicode);

    std::string out =
        "// Generated at build time from the console font; do not edit.\n"
        "#include \"display/font.h\"\n\n"
        "namespace display {\n\n"
        "const std::array<Glyph, kCellCodeCount> kFontGlyphs = {{\n";
    for (std::size_t code = 0; code < wanted.size(); ++code) {
        std::vector<unsigned char> rows(kGlyphHeight, 0);
        if (wanted[code] != 0) {  // code 0 is a blank cell
            auto found = font.glyphOf.find(wanted[code]);
            if (found == font.glyphOf.end()) found = font.glyphOf.find(alternativeOf(wanted[code]));
            if (found == font.glyphOf.end()) {
                std::fprintf(stderr, "fontgen: %s has no glyph for U+%04X (code %zu)\n", argv[1],
                             static_cast<unsigned>(wanted[code]), code);
                return 1;
            }
            const std::size_t at = font.glyphOffset + static_cast<std::size_t>(found->second) * font.bytesPerGlyph;
            for (std::size_t r = 0; r < kGlyphHeight; ++r) rows[r] = data[at + r];
        }
        char line[160];
        std::size_t n = static_cast<std::size_t>(std::snprintf(line, sizeof line, "    {{"));
        for (std::size_t r = 0; r < kGlyphHeight; ++r)
            n += static_cast<std::size_t>(
                std::snprintf(line + n, sizeof line - n, "0x%02X%s", rows[r], r + 1 < kGlyphHeight ? ", " : ""));
        std::snprintf(line + n, sizeof line - n, "}},  // %zu\n", code);
        out += line;
    }
    out += "}};\n\n}  // namespace display\n";

    const std::string temp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary);
        file << out;
        if (!file) {
            std::fprintf(stderr, "fontgen: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
