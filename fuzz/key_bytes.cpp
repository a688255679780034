/*
 * Translates a key sequence between the fuzzer's raw bytes, the list of key texts and the --keys
 * notation. The bytes go in pairs, a kind and a value. decodeKeyBytes gives some key list for
 * whatever bytes it gets, while encodeKeys, its counterpart, returns nothing for a key it cannot
 * express. Both index kMeaningfulKeys, so reordering or resizing that table changes what saved
 * inputs mean.
 */
#include "fuzz/key_bytes.h"

#include <algorithm>

#include "display/cp866.h"
#include "display/keyboard.h"
#include "host/keys/key_script.h"

namespace fuzz {

using namespace display::literals;

namespace {

// The low two bits of a pair's first byte. The upper six count only for run, which keeps its
// length less one there.
enum Kind : std::uint8_t { meaningful = 0, extended = 1, ordinary = 2, run = 3 };

constexpr char kCtrl2Scan = 3;

std::string oneChar(std::string_view cp866) { return std::string(cp866); }

// The names the key notation knows, tried in this order when a key is
// written back as a script.
// clang-format off
constexpr std::array<std::string_view, 24> kKeyNames = {
    "Enter", "Backspace", "Tab", "Esc", "Up", "Down", "Left", "Right", "Delete", "Insert", "Home", "End",
    "PgUp", "PgDn", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
};
// clang-format on

std::optional<std::size_t> meaningfulIndex(const std::string& key) {
    const auto it = std::find(kMeaningfulKeys.begin(), kMeaningfulKeys.end(), key);
    if (it == kMeaningfulKeys.end()) return std::nullopt;
    return static_cast<std::size_t>(it - kMeaningfulKeys.begin());
}

void appendPair(std::vector<std::uint8_t>& bytes, std::uint8_t kind, std::uint8_t value) {
    bytes.push_back(kind);
    bytes.push_back(value);
}

}  // namespace

// clang-format off
const std::array<std::string, 32> kMeaningfulKeys = {
    " ", "\r", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "\b",
    display::extendedKey(display::scan::del), display::extendedKey(display::scan::up),
    display::extendedKey(display::scan::down), display::extendedKey(display::scan::left),
    display::extendedKey(display::scan::right),
    "y", "Y", "n", "N", oneChar("н"_cp), oneChar("Н"_cp), oneChar("т"_cp), oneChar("Т"_cp),
    "\x1b", "\t", "P", "H", "-",
};
// clang-format on

std::vector<std::string> decodeKeyBytes(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> keys;
    // Testing i + 1 drops an odd last byte and also copes with empty input, where size() - 1 would
    // wrap round.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint8_t kind = bytes[i];
        const std::uint8_t value = bytes[i + 1];
        switch (kind % 4) {
        case meaningful:
            // The modulo lets any value pick a key: with 32 entries, 33 picks entry 1, Enter.
            keys.push_back(kMeaningfulKeys[value % kMeaningfulKeys.size()]);
            break;
        case extended:
            keys.push_back(display::extendedKey(static_cast<char>(value)));
            break;
        case ordinary:
            // A lone NUL is no key text that encodeKeys takes, so zero becomes an extended key
            // instead, which encodes back as an extended pair.
            keys.push_back(value == 0 ? display::extendedKey(kCtrl2Scan) : std::string(1, static_cast<char>(value)));
            break;
        case run:
            // The length runs from 1 to 64, as kind / 4 is at most 63.
            keys.insert(keys.end(), kind / 4 + 1u, kMeaningfulKeys[value % kMeaningfulKeys.size()]);
            break;
        }
    }
    return keys;
}

std::optional<std::vector<std::uint8_t>> encodeKeys(const std::vector<std::string>& keys) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < keys.size();) {
        const std::string& key = keys[i];
        // kLongestRun must not exceed 64, or the length less one would no longer fit in the six
        // bits left for it.
        std::size_t repeats = 1;
        while (i + repeats < keys.size() && keys[i + repeats] == key && repeats < kLongestRun) ++repeats;

        if (const auto index = meaningfulIndex(key)) {
            const auto value = static_cast<std::uint8_t>(*index);
            // Three Enters give 3 | 2 << 2 = 11 with value 1, and decoding takes 11 / 4 + 1 = 3
            // copies of entry 1.
            if (repeats > 1) appendPair(bytes, static_cast<std::uint8_t>(run | (repeats - 1) << 2), value);
            else appendPair(bytes, meaningful, value);
            i += repeats;
            continue;
        }
        if (key.size() == 2 && key[0] == '\0') appendPair(bytes, extended, static_cast<std::uint8_t>(key[1]));
        else if (key.size() == 1 && key[0] != '\0') appendPair(bytes, ordinary, static_cast<std::uint8_t>(key[0]));
        else return std::nullopt;
        // Keys outside the table have no run form, so one key is consumed whatever repeats says,
        // and its equals get pairs of their own.
        ++i;
    }
    return bytes;
}

std::string keyScriptOf(const std::vector<std::string>& keys) {
    std::string script;
    for (const auto& key : keys) {
        // Names are tried first, so a key that has one is never written as a bare scan code or
        // character.
        const auto name = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                                       [&](std::string_view n) { return host::namedKey(n) == key; });
        if (name != kKeyNames.end()) {
            script += "{" + std::string(*name) + "}";
        } else if (key.size() == 2 && key[0] == '\0') {
            script += "{Scan=" + std::to_string(static_cast<unsigned char>(key[1])) + "}";
        } else if (key == "{" || key == "}") {
            // Doubled, because a single brace delimits a name or code in the notation.
            script += key + key;
        } else if (key.size() == 1 && key[0] != '\0' && key[0] != display::kPlusMinusByte) {
            script += display::cellCodeToUtf8(static_cast<unsigned char>(key[0]));
        } else {
            // The plus-minus byte lands here, as does an empty text, which is written as code 0.
            script += "{Code=" + std::to_string(key.empty() ? 0 : static_cast<unsigned char>(key[0])) + "}";
        }
    }
    return script;
}

}  // namespace fuzz
