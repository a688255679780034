// The colours the title draws with.
#pragma once

namespace title {

inline constexpr int kBlack = 0;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kBoardGrey = 8;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

}  // namespace title
