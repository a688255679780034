#include "host/report/water_tension.h"

#include <cmath>
#include <string>

#include "host/report/number_chars.h"

namespace host {

namespace {

constexpr double kCriticalTemperature = 647.096;  // K
constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kScale = 235.8;  // mN/m
constexpr double kExponent = 1.256;
constexpr double kCorrection = 0.625;

// The temperature as the refusal names it, in the fewest digits that tell
// it: "120", "-5.5", "nan".
std::string temperatureText(double celsius) { return shortestText(celsius); }

}  // namespace

Result<double> waterSurfaceTension(double celsius) {
    if (!(celsius >= kLowestTemperature && celsius <= kHighestTemperature))
        return failureOf("the temperature " + temperatureText(celsius) + " °C is outside 0 to 100 °C");
    const double tau = 1 - (celsius + kKelvinAtZeroCelsius) / kCriticalTemperature;
    return kScale * std::pow(tau, kExponent) * (1 - kCorrection * tau);
}

}  // namespace host
