/*
 * Turns the text of a key script into a list of key texts, reading left to right with pos as the
 * only state. A doubled brace gives the brace itself, a name in braces goes through namedKey, and
 * any other character is decoded from UTF-8 and mapped to its CP866 byte. The first mistake sets
 * script.error and returns at once, with the keys read before it still in script.keys.
 */
#include "host/key_script.h"

#include <array>

#include "display/cp866.h"
#include "display/keyboard.h"

namespace host {

namespace {

struct NamedKey {
    std::string_view name;
    // A zero here is what sends namedKey to scanCode, so a named key cannot stand for the
    // character 0.
    char code;      // the character, or 0 for an extended key
    char scanCode;  // for extended keys
};

constexpr std::array<NamedKey, 28> kNamedKeys = {{
    {"Enter", '\r', 0},   {"Space", ' ', 0},       {"Backspace", '\b', 0},  {"Tab", '\t', 0},
    {"Esc", 27, 0},       {"Up", 0, 72},           {"Down", 0, 80},         {"Left", 0, 75},
    {"Right", 0, 77},     {"Delete", 0, 83},       {"Insert", 0, 82},       {"Home", 0, 71},
    {"End", 0, 79},       {"PgUp", 0, 73},         {"PgDn", 0, 81},         {"F1", 0, 59},
    {"F2", 0, 60},        {"F3", 0, 61},           {"F4", 0, 62},           {"F5", 0, 63},
    {"F6", 0, 64},        {"F7", 0, 65},           {"F8", 0, 66},           {"F9", 0, 67},
    {"F10", 0, 68},       {"Escape", 27, 0},       {"Del", 0, 83},          {"Return", '\r', 0},
}};

}  // namespace

std::optional<std::string> namedKey(std::string_view name) {
    for (const auto& key : kNamedKeys) {
        // Names match exactly, case included: "Up" is found and "up" is not.
        if (key.name != name) continue;
        if (key.code != 0) return std::string(1, key.code);
        return display::extendedKey(key.scanCode);
    }
    return std::nullopt;
}

KeyScript parseKeyScript(std::string_view utf8) {
    KeyScript script;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Doubled braces must be tested before single ones, or "{{" would be read as the start of
        // a name. "{{F1}}" therefore gives four keys: {, F, 1 and }.
        if (utf8.substr(pos, 2) == "{{" || utf8.substr(pos, 2) == "}}") {
            script.keys.emplace_back(1, utf8[pos]);
            pos += 2;
            continue;
        }
        if (utf8[pos] == '{') {
            const std::size_t close = utf8.find('}', pos);
            if (close == std::string_view::npos) {
                script.error = "unclosed '{' in the key script";
                return script;
            }
            // For "{Up}" at pos 0, close is 3 and the name is the 2 characters from position 1.
            const std::string_view name = utf8.substr(pos + 1, close - pos - 1);
            const auto key = namedKey(name);
            if (!key) {
                script.error = "unknown key {" + std::string(name) + "} in the key script";
                return script;
            }
            script.keys.push_back(*key);
            pos = close + 1;
            continue;
        }
        if (utf8[pos] == '}') {
            script.error = "a lone '}' in the key script (write }} for the brace)";
            return script;
        }
        // decodeUtf8 moves pos past the character, so its start is kept for quoting it in the
        // error.
        const std::size_t start = pos;
        const auto c = display::decodeUtf8(utf8, pos);
        if (!c) {
            script.error = "the key script is not UTF-8";
            return script;
        }
        const auto byte = display::cp866ByteOf(*c);
        if (!byte || *byte == display::kPlusMinusByte) {
            script.error = "the key script holds '" + std::string(utf8.substr(start, pos - start)) +
                           "', which no key of the keyboard types";
            return script;
        }
        script.keys.emplace_back(1, *byte);
    }
    return script;
}

}  // namespace host
