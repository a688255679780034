// The coefficient of surface tension from the pupil's measurements, its
// absolute error, and the two figures that the result line prints.
#pragma once

#include <optional>

#include "program/measurements.h"

namespace table {

struct ResultFigures {
    float coefficient;       // σ
    float coefficientError;  // Δσ
    float shownValue;        // σ in mN/m, cut to two decimals
    float shownError;        // Δσ in mN/m, cut to three decimals
};

// m, ΔX, L and ΔX' must all differ from 0. Nothing when one of the figures
// lies beyond the range of single precision, which only values kept far
// outside their limits can cause.
std::optional<ResultFigures> computeResult(const Measurements& values);

}  // namespace table
