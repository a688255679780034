// Variables of the measurement table that the program's reset zeroes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "program/measurements.h"
#include "program/table_outcome.h"

namespace table {

// Where the editor's one-character cursor stands, and the decimal-point
// marks of the cells.
struct TableCursor {
    int row = 0;          // table row: 1 values, 2 errors, 3 the button
    int position = 0;     // typing position along the row, 1 to 37; kept on the button
    int previousRow = 0;  // where the cursor stood when the current key was read
    int previousPosition = 0;
    int pointMark = 0;                         // 1 while the cell under the cursor holds a decimal point
    std::array<int, kCellCount> pointMarks{};  // one saved mark per cell index 1 to 8

    int& pointMarkOf(int cellIndex) { return pointMarks[static_cast<std::size_t>(cellIndex - 1)]; }
};

struct TableState {
    Measurements measurements;
    TableCursor cursor;
    float coefficient = 0;       // σ
    float coefficientError = 0;  // Δσ
    float shownValue = 0;        // the printed σ, in mN/m
    float shownError = 0;        // the printed Δσ, in mN/m
    std::string resultText;
    std::vector<context::RangeAnswer> answers;  // the range questions of this visit and their answers
};

}  // namespace table
