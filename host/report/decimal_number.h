// Decimal numbers held exactly, for the report's calculations: a whole
// number of any size times a power of ten. Products, sums and differences
// are exact; a quotient is rounded to a place asked for, half away from
// zero, on its exact value. Nothing goes through binary arithmetic, so a
// number printed is the number reckoned with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/exact_decimal.h"

namespace host {

class Decimal {
public:
    Decimal() = default;  // 0
    // `whole` decimal digits (leading zeros allowed, none: 0) times 10^exponent.
    Decimal(std::string_view whole, int exponent);
    explicit Decimal(unsigned long long whole, int exponent = 0);

    bool isZero() const { return digits_ == "0"; }
    // The power of ten of the last digit held: -3 for 0,010, which keeps
    // its trailing zero.
    int exponent() const { return exponent_; }
    // The power of ten of the first significant digit; 0 for 0.
    int firstPower() const;

    // Times 10^powers: grams to kilograms is shifted(-3).
    Decimal shifted(int powers) const;
    // Rounded to whole units of 10^place, an exact half going up; a place
    // below the last digit held pads it with zeros.
    Decimal roundedAt(int place) const;
    // Trailing zeros dropped: 0,010 is 0,01.
    Decimal trimmed() const;
    int significantDigits() const;

    // With a decimal comma, every digit held: "0,010", "140", "71,94".
    std::string text() const;
    // The nearest double, for the pictures.
    double approximate() const;
    // The exact value for the school's rounding.
    table::ExactDecimal exact() const;

    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend int compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return compare(a, b) < 0; }

    // |a − b|, exact.
    friend Decimal distance(const Decimal& a, const Decimal& b);
    // a / b rounded to whole units of 10^place. `b` is not 0.
    friend Decimal quotient(const Decimal& a, const Decimal& b, int place);

private:
    std::string digits_ = "0";  // the whole number, no leading zeros
    int exponent_ = 0;
};

// The power of ten of the first significant digit of a / b; both not 0.
int quotientFirstPower(const Decimal& a, const Decimal& b);

// The number a table cell shows, as the table reads it: blanks skipped,
// digits with at most one point, and the table's own exponent form
// ("1.234567E+09"); the digits as written, trailing zeros kept. None for
// an empty cell.
std::optional<Decimal> cellDecimal(std::string_view cellText);

}  // namespace host
