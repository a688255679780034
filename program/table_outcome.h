// What a visit to the table ended with, told to the host as the result or
// the verdict appears, so that it can keep the pupil's results.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "program/measurements.h"

namespace context {

// A range question and its answer: yes empties the named cell for a new
// value, no keeps the value.
struct RangeAnswer {
    int cellIndex = 0;
    bool change = false;
};

struct TableOutcome {
    std::array<std::string, table::kCellCount> cellTexts;  // code page 866, as the cells show them, trimmed
    table::Measurements values;                            // the numbers read from the cells
    bool computed = false;                                 // the coefficient and its error were shown
    // σ and Δσ as the table computed and stored them, before the printed
    // cut, in the formula's own unit: 100 · σ is the coefficient in mN/m.
    float coefficient = 0;
    float coefficientError = 0;
    float shownValue = 0;              // σ as printed, mN/m
    float shownError = 0;              // Δσ as printed, mN/m
    std::string resultLine;            // code page 866: the result line as printed; empty with a verdict
    bool beyondReckoning = false;      // the figures do not fit a number of the program
    std::string verdict;               // code page 866: the verdict's two lines; empty with a result
    std::vector<RangeAnswer> answers;  // in the order they were given
};

class OutcomeListener {
public:
    virtual ~OutcomeListener() = default;
    virtual void tableOutcome(const TableOutcome& outcome) = 0;
};

}  // namespace context
