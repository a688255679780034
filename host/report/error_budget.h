// The relative error of the coefficient, term by term: the table adds
// Δm/m + Δ(ΔX)/ΔX + ΔL/L + Δ(ΔX')/ΔX' and multiplies σ by the sum.
#pragma once

#include <array>
#include <optional>

#include "host/report/quantities.h"
#include "program/measurements.h"

namespace host {

struct ErrorTerm {
    Quantity quantity = Quantity::mass;
    double value = 0;  // the quantity's absolute error over its value: Δm/m
    double share = 0;  // its part of the four terms' sum, 0 to 1
};

struct ErrorBudget {
    std::array<ErrorTerm, kQuantities.size()> terms;  // in the order of kQuantities
    double sum = 0;                                   // as the table adds them up, in double precision
    std::optional<Quantity> largest;                  // the first of the largest terms; none when every error is 0
};

// From the values as read (single precision, each term in double). m, ΔX, L
// and ΔX' differ from 0.
ErrorBudget errorBudgetOf(const table::Measurements& values);

}  // namespace host
