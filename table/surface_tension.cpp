#include "table/surface_tension.h"

#include <cmath>

namespace table {

namespace {

// The formula as the practical writes it,
//   σ = m / (100000 · ΔX' · L · 0.002) · 9.81 · ΔX · 100,
// with its constants in single precision (0.002 and 9.81 as stored).
constexpr float kDenominatorScale = 100000;
constexpr float kDenominatorFactor = 0.002f;
constexpr float kGravity = 9.81f;
constexpr float kNumeratorScale = 100;
constexpr float kValueScale = 10000;
constexpr float kValueDivisor = 100;
constexpr float kErrorScale = 100000;
constexpr float kErrorDivisor = 1000;

// The largest magnitude that rounds to a finite single-precision number:
// half an ulp above the largest float.
constexpr double kSingleLimit = 0x1.ffffffp127;

// Rounds to single precision, or nothing when the value would overflow.
std::optional<float> toSingle(double value) {
    if (!(std::fabs(value) < kSingleLimit)) return std::nullopt;
    return static_cast<float>(value);
}

// 9.81 · m · ΔX / (2 · ΔX' · L), formed step by step in the formula's order,
// in double precision.
double coefficientOf(const Measurements& v) {
    const double product = static_cast<double>(kDenominatorScale) * v.weightStretch * v.perimeter * kDenominatorFactor;
    double sigma = v.mass / product;
    sigma *= kGravity;
    sigma *= v.tearStretch;
    sigma *= kNumeratorScale;
    return sigma;
}

// The sum of the four relative errors times the stored σ.
double coefficientErrorOf(const Measurements& v, float sigma) {
    double relative = static_cast<double>(v.massError) / v.mass;
    relative += static_cast<double>(v.tearStretchError) / v.tearStretch;
    relative += static_cast<double>(v.perimeterError) / v.perimeter;
    relative += static_cast<double>(v.weightStretchError) / v.weightStretch;
    return relative * sigma;
}

// Cuts (never rounds) scale · x to a whole number and divides it back.
std::optional<float> cut(float x, float scale, float divisor) {
    return toSingle(std::floor(static_cast<double>(scale) * x) / divisor);
}

}  // namespace

std::optional<ResultFigures> computeResult(const Measurements& values) {
    const auto sigma = toSingle(coefficientOf(values));
    if (!sigma) return std::nullopt;
    const auto sigmaError = toSingle(coefficientErrorOf(values, *sigma));
    if (!sigmaError) return std::nullopt;
    // With masses in grams and lengths in centimetres, σ comes out as a tenth
    // of the coefficient in N/m, so the coefficient in mN/m is 100 · σ. The
    // line prints that in mN/m: 10000 · σ cut to a whole number over 100
    // (two decimals), and the error 100000 · Δσ cut over 1000 (three).
    const auto shownValue = cut(*sigma, kValueScale, kValueDivisor);
    const auto shownError = cut(*sigmaError, kErrorScale, kErrorDivisor);
    if (!shownValue || !shownError) return std::nullopt;
    return ResultFigures{*sigma, *sigmaError, *shownValue, *shownError};
}

}  // namespace table
