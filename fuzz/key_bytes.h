// The fuzzer's key encoding: how a string of bytes becomes the keys a pupil
// types. Bytes are read in pairs (kind, value); an odd last byte is ignored.
//
//   kind % 4 == 0   one key of kMeaningfulKeys, number value % 32
//   kind % 4 == 1   an extended key: code 0, then value as the scan code
//   kind % 4 == 2   one ordinary key: value as its code-page-866 character
//                   (value 0 stands for Ctrl+2, which the keyboard gives as
//                   code 0 and scan code 3: a lone code 0 is never a key)
//   kind % 4 == 3   a run: the key kMeaningfulKeys[value % 32], kind / 4 + 1
//                   times (1 to 64 in a row)
//
// So a random byte pair is a meaningful key half the time, and long runs of
// digits, points, deletes or answers are a single pair.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The keys that mean something somewhere in the program, and a few that
// mean nothing anywhere (Esc, Tab, the letters P and H that look like the
// arrows' scan codes, the minus sign).
extern const std::array<std::string, 32> kMeaningfulKeys;

inline constexpr std::size_t kLongestRun = 64;

std::vector<std::string> decodeKeyBytes(std::span<const std::uint8_t> bytes);

// The bytes that decode to `keys`; nothing when a key is not one the
// keyboard gives (empty, longer than two characters, or a lone code 0).
std::optional<std::vector<std::uint8_t>> encodeKeys(const std::vector<std::string>& keys);

// The keys in the command line's --keys notation, for messages and
// regression tests; an extended key without a name shows as {Scan=N}, which
// the notation does not read back.
std::string keyScriptOf(const std::vector<std::string>& keys);

}  // namespace fuzz
