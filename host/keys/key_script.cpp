/*
 * Parses a key script into a KeyList, stopping at the first mistake with a message that says where
 * it is. keysOfScript owns the position and, if asked, skips line ends between keys; parseKey
 * consumes one key at a time and passes {Click:...} on to parseClick and other names to namedKey.
 * Positions in messages are byte offsets from 0 into the whole text, with skipped line ends
 * counted.
 */
#include "host/keys/key_script.h"

#include <array>

#include "display/cp866.h"
#include "display/keyboard.h"
#include "host/keys/printable_text.h"

namespace host {

namespace {

struct NamedKey {
    std::string_view name;
    // Tested first by namedKey; only when it is 0 does scanCode count.
    char code;      // the character, or 0 for an extended key
    char scanCode;  // for extended keys
};

constexpr char kEscape = 27;

// Several names may share a key, as Esc and Escape do. The array size is written out, so it has to
// grow with each name added.
constexpr std::array<NamedKey, 28> kNamedKeys = {{
    {"Enter", '\r', 0},
    {"Return", '\r', 0},
    {"Space", ' ', 0},
    {"Backspace", '\b', 0},
    {"Tab", '\t', 0},
    {"Esc", kEscape, 0},
    {"Escape", kEscape, 0},
    {"Up", 0, display::scan::up},
    {"Down", 0, display::scan::down},
    {"Left", 0, display::scan::left},
    {"Right", 0, display::scan::right},
    {"Delete", 0, display::scan::del},
    {"Del", 0, display::scan::del},
    {"Insert", 0, display::scan::insert},
    {"Home", 0, display::scan::home},
    {"End", 0, display::scan::end},
    {"PgUp", 0, display::scan::pageUp},
    {"PgDn", 0, display::scan::pageDown},
    {"F1", 0, display::scan::f1},
    {"F2", 0, display::scan::f2},
    {"F3", 0, display::scan::f3},
    {"F4", 0, display::scan::f4},
    {"F5", 0, display::scan::f5},
    {"F6", 0, display::scan::f6},
    {"F7", 0, display::scan::f7},
    {"F8", 0, display::scan::f8},
    {"F9", 0, display::scan::f9},
    {"F10", 0, display::scan::f10},
}};

}  // namespace

std::optional<std::string> namedKey(std::string_view name) {
    for (const auto& key : kNamedKeys) {
        if (key.name != name) continue;
        if (key.code != 0) return std::string(1, key.code);
        return display::extendedKey(key.scanCode);
    }
    return std::nullopt;
}

namespace {

std::string atByte(std::size_t pos) { return " at byte " + std::to_string(pos); }

constexpr std::string_view kClickName = "Click:";

// A whole number of one to two digits, or nothing.
std::optional<int> smallNumber(std::string_view digits) {
    // The limit of two digits suffices for both ranges and keeps the sum below from overflowing.
    // An empty part, as in {Click:,5}, is refused here too.
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "25" value goes from 0 to 2 and then to 25. A leading zero is accepted, so "07"
        // gives 7.
        value = value * 10 + (c - '0');
    }
    return value;
}

// {Click:ROW,COLUMN}: a point on the text cell of row 1 to 25 and column 1
// to 80. What is wrong with it, if anything.
std::optional<std::string> parseClick(std::string_view name, KeyList& keys) {
    const std::string_view place = name.substr(kClickName.size());
    const auto comma = place.find(',');
    const auto row = smallNumber(place.substr(0, comma));
    // Without the test for a missing comma, npos + 1 would wrap to 0 and the row would be read
    // again as the column: {Click:5} would pass as row 5, column 5.
    const auto column = comma == std::string_view::npos ? std::nullopt : smallNumber(place.substr(comma + 1));
    // pushClick does the range check, so {Click:26,1} is well formed but ends in the same message
    // as one that cannot be read.
    if (row && column && keys.pushClick({*row, *column})) return std::nullopt;
    return "bad click {" + printable(name) +
           "}: write {Click:ROW,COLUMN} with a row from 1 to 25 and a column from 1 to 80";
}

// One key at utf8[pos], added to `keys`; advances pos. The failure says
// where the script is wrong.
Failed parseKey(std::string_view utf8, std::size_t& pos, KeyList& keys) {
    // This comes before the single braces, so "{{Up}}" types the four characters {Up} and not the
    // arrow key.
    if (utf8.substr(pos, 2) == "{{" || utf8.substr(pos, 2) == "}}") {
        keys.push(utf8.substr(pos, 1));
        pos += 2;
        return std::nullopt;
    }
    if (utf8[pos] == '{') {
        const std::size_t close = utf8.find('}', pos);
        if (close == std::string_view::npos) return failureOf("unclosed '{'" + atByte(pos) + " of the key script");
        const std::string_view name = utf8.substr(pos + 1, close - pos - 1);
        // Click names are taken out before the table lookup, which would report them as unknown
        // keys.
        if (name.starts_with(kClickName)) {
            // pos has not moved yet, so the message points at the opening brace.
            if (auto failure = parseClick(name, keys)) return failureOf(*failure + atByte(pos) + " of the key script");
            pos = close + 1;
            return std::nullopt;
        }
        const auto key = namedKey(name);
        if (!key) return failureOf("unknown key {" + printable(name) + "}" + atByte(pos) + " of the key script");
        keys.push(*key);
        pos = close + 1;
        return std::nullopt;
    }
    if (utf8[pos] == '}') return failureOf("a lone '}'" + atByte(pos) + " of the key script (write }} for the brace)");
    // decodeUtf8 advances pos, so the refused character is quoted from start to pos and its place
    // is given by start.
    const std::size_t start = pos;
    const auto c = display::decodeUtf8(utf8, pos);
    if (!c) return failureOf("the key script is not UTF-8" + atByte(pos));
    const auto byte = display::cp866ByteOf(*c);
    if (!byte || *byte == display::kPlusMinusByte)
        return failureOf("the key script holds '" + printable(utf8.substr(start, pos - start)) + "'" + atByte(start) +
                         ", which no key of the keyboard types");
    // The view points at a local byte, which is enough because push copies it into the list.
    keys.push(std::string_view(&*byte, 1));
    return std::nullopt;
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

Result<KeyList> keysOfScript(std::string_view utf8, bool ignoreLineEnds) {
    KeyList keys;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Skipping happens only between keys. A line end inside braces stays part of the name, and
        // with ignoreLineEnds off it goes to parseKey like any other character.
        if (ignoreLineEnds && isLineEnd(utf8[pos])) {
            ++pos;
            continue;
        }
        // A failure gives up the keys collected so far. In "{Up}{Foo}" it names byte 4, where the
        // second brace opens.
        if (auto failure = parseKey(utf8, pos, keys)) return *failure;
    }
    return keys;
}

}  // namespace host
