// The table value of the surface tension of water against air, from the
// IAPWS formula (its 2014 release):
//   σ = 235.8 · τ^1.256 · (1 − 0.625 · τ) mN/m,  τ = 1 − T / 647.096 K.
#pragma once

#include "host/files/failure.h"

namespace host {

inline constexpr double kRoomTemperature = 20;  // °C, when the room's is not given
inline constexpr double kLowestTemperature = 0;
inline constexpr double kHighestTemperature = 100;

// σ of water at `celsius` degrees, in mN/m: 72.74 at 20 °C. A temperature
// outside 0 to 100 °C (or not a number) is refused: the school's water is
// liquid, and the table of the practical goes no further.
Result<double> waterSurfaceTension(double celsius);

}  // namespace host
