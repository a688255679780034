/*
 * Does decimal arithmetic by hand on strings of digit characters, a value being a whole number
 * times a power of ten, without a sign. The helpers in the unnamed namespace work on the whole
 * numbers alone; sums, comparisons and distances first bring both operands to the lower exponent
 * with digitsAt, while a product adds the exponents. compareWhole judges by length first, so
 * results are stripped of leading zeros before they meet it. Digits are dropped in roundedAt and
 * quotient, which round half up, and in approximate, which goes to a double.
 */
#include "host/report/decimal_number.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

namespace host {

namespace {

// Whole numbers as decimal digit strings, most significant first, without
// leading zeros ("0" for zero).

std::string withoutLeadingZeros(std::string digits) {
    // An empty string finds nothing either, so no digits at all count as zero.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    digits.erase(0, first);
    return digits;
}

// Without leading zeros the longer string is the larger number, and at equal length character
// order is numeric order. A stray zero would break this: "007" would beat "12".
int compareWhole(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string addWhole(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    // A carry left after the longer number runs out gets one more round: 95 + 7 gives 2, 0, 1,
    // reversed to "102".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int digit = x + y + carry;
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return withoutLeadingZeros(sum);
}

// a − b for a ≥ b.
std::string subtractWhole(const std::string& a, const std::string& b) {
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A negative digit takes ten from the next place: 102 − 7 gives 5, 9, 0, reversed to "095"
        // and stripped to "95". With a < b the last borrow would be lost, so callers order the
        // operands.
        int digit = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = digit < 0 ? 1 : 0;
        difference += static_cast<char>('0' + digit + 10 * borrow);
    }
    std::reverse(difference.begin(), difference.end());
    return withoutLeadingZeros(difference);
}

std::string multiplyWhole(const std::string& a, const std::string& b) {
    // The product has at most this many digits. Cell 0 receives nothing but a carry; 12 · 34 fills
    // 0, 3, 10, 8, and carrying from the right makes that 0, 4, 0, 8, so "408".
    std::vector<int> product(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) product[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    for (std::size_t k = product.size(); k-- > 1;) {
        product[k - 1] += product[k] / 10;
        product[k] %= 10;
    }
    std::string digits;
    for (const int digit : product) digits += static_cast<char>('0' + digit);
    return withoutLeadingZeros(digits);
}

// a / b for b > 0: the quotient and the remainder.
std::pair<std::string, std::string> divideWhole(const std::string& a, const std::string& b) {
    std::string whole, remainder = "0";
    // Long division: each digit is brought down to the remainder and the divisor taken off as
    // often as it fits, at most nine times. 75 / 6 gives 1, then 15 gives 2 with 3 left. A divisor
    // of 0 would keep the inner loop running for good.
    for (const char digit : a) {
        remainder = withoutLeadingZeros(remainder + digit);
        char count = '0';
        while (compareWhole(remainder, b) >= 0) {
            remainder = subtractWhole(remainder, b);
            ++count;
        }
        whole += count;
    }
    return {withoutLeadingZeros(whole), remainder};
}

std::string tenTo(int power) { return "1" + std::string(static_cast<std::size_t>(power), '0'); }

// The digits of `value` as units of 10^exponent, for an exponent at or below its own.
std::string digitsAt(const Decimal& value, const std::string& digits, int exponent) {
    // Zero takes no padding: "000" would count as longer than "12" in compareWhole.
    if (digits == "0") return digits;
    return digits + std::string(static_cast<std::size_t>(value.exponent() - exponent), '0');
}

}  // namespace

// Stripping here keeps digits_ non-empty and makes "0" the one form of zero, which isZero relies
// on. A zero still keeps the exponent it was given.
Decimal::Decimal(std::string_view whole, int exponent)
    : digits_(withoutLeadingZeros(std::string(whole))), exponent_(exponent) {}

Decimal::Decimal(unsigned long long whole, int exponent) : digits_(std::to_string(whole)), exponent_(exponent) {}

int Decimal::firstPower() const {
    if (isZero()) return 0;
    return exponent_ + static_cast<int>(digits_.size()) - 1;
}

Decimal Decimal::shifted(int powers) const {
    Decimal moved = *this;
    moved.exponent_ += powers;
    return moved;
}

Decimal Decimal::roundedAt(int place) const {
    // Nothing is dropped here: 1,5 at place −3 becomes 1500 units of 10^−3.
    if (place <= exponent_) return Decimal(digitsAt(*this, digits_, place), place);
    const auto dropped = static_cast<std::size_t>(place - exponent_);
    // Dropping exactly as many digits as there are goes on below, since the first digit may still
    // round up: 7 at place 1 leaves nothing kept and becomes one ten, while 4 becomes 0.
    if (dropped > digits_.size()) return Decimal(0ULL, place);  // below half a unit of the place
    std::string kept = digits_.substr(0, digits_.size() - dropped);
    // The first dropped digit settles the rounding, whatever follows it. 2,45 at place −1 keeps
    // 24, sees 5 and gives 2,5; a carry may lengthen the number, as 99,6 to 100.
    if (digits_[digits_.size() - dropped] >= '5') kept = addWhole(kept.empty() ? "0" : kept, "1");
    return Decimal(kept, place);
}

Decimal Decimal::trimmed() const {
    // Zero loses its exponent too, so 0,00 becomes a plain 0.
    if (isZero()) return {};
    Decimal value = *this;
    while (value.digits_.size() > 1 && value.digits_.back() == '0') {
        value.digits_.pop_back();
        ++value.exponent_;
    }
    return value;
}

int Decimal::significantDigits() const { return isZero() ? 0 : static_cast<int>(trimmed().digits_.size()); }

std::string Decimal::text() const {
    if (exponent_ >= 0) return isZero() ? "0" : digits_ + std::string(static_cast<std::size_t>(exponent_), '0');
    const auto decimals = static_cast<std::size_t>(-exponent_);
    std::string digits = digits_;
    // Leaves at least one digit before the comma: 10 with three decimals gets two zeros, "0010",
    // and is cut into "0,010".
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    return digits.substr(0, digits.size() - decimals) + "," + digits.substr(digits.size() - decimals);
}

double Decimal::approximate() const {
    // Written without a point, 71,94 as "7194e-2", because strtod expects the decimal point of the
    // current locale.
    const std::string written = digits_ + "e" + std::to_string(exponent_);
    return std::strtod(written.c_str(), nullptr);
}

table::ExactDecimal Decimal::exact() const {
    if (isZero()) return {};
    // Trimming comes first so that 0,010 is handed over as the digit "1" with first power −2.
    const Decimal value = trimmed();
    return {value.digits_, value.firstPower()};
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Decimal(multiplyWhole(a.digits_, b.digits_), a.exponent_ + b.exponent_);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    // The lower exponent lets both numbers stay whole: 1,5 + 0,25 is 150 + 25 at 10^−2, that is
    // 1,75.
    const int exponent = std::min(a.exponent_, b.exponent_);
    return Decimal(addWhole(digitsAt(a, a.digits_, exponent), digitsAt(b, b.digits_, exponent)), exponent);
}

// Compares values, not the digits held: 1,0 and 1,00 are equal, though text() writes them
// differently.
int compare(const Decimal& a, const Decimal& b) {
    const int exponent = std::min(a.exponent_, b.exponent_);
    return compareWhole(digitsAt(a, a.digits_, exponent), digitsAt(b, b.digits_, exponent));
}

Decimal distance(const Decimal& a, const Decimal& b) {
    const int exponent = std::min(a.exponent_, b.exponent_);
    const auto x = digitsAt(a, a.digits_, exponent), y = digitsAt(b, b.digits_, exponent);
    return Decimal(compareWhole(x, y) >= 0 ? subtractWhole(x, y) : subtractWhole(y, x), exponent);
}

Decimal quotient(const Decimal& a, const Decimal& b, int place) {
    // a / b / 10^place = a.digits · 10^shift / b.digits.
    const int shift = a.exponent_ - b.exponent_ - place;
    // Zeros go on the numerator for a positive shift and on the divisor for a negative one, so
    // both stay whole. 2 / 3 at place −2 divides 200 by 3: 66, remainder 2, and 4 ≥ 3 rounds it to
    // 0,67.
    const std::string numerator = shift >= 0 && !a.isZero() ? a.digits_ + tenTo(shift).substr(1) : a.digits_;
    const std::string denominator = shift < 0 ? b.digits_ + tenTo(-shift).substr(1) : b.digits_;
    auto [whole, remainder] = divideWhole(numerator, denominator);
    // Half away from zero: up when twice the remainder reaches the divisor.
    if (compareWhole(addWhole(remainder, remainder), denominator) >= 0) whole = addWhole(whole, "1");
    return Decimal(whole, place);
}

int quotientFirstPower(const Decimal& a, const Decimal& b) {
    // The first powers fix the answer to within one, and a comparison settles it without dividing:
    // for 2 / 3 the guess is 0, but 2 < 3, so the result is −1.
    const int guess = a.firstPower() - b.firstPower();
    // a / b lies in [10^(guess − 1), 10^(guess + 1)): it is at least 10^guess when a ≥ b · 10^guess.
    return compare(a, b.shifted(guess)) >= 0 ? guess : guess - 1;
}

std::optional<Decimal> cellDecimal(std::string_view cellText) {
    // Blanks alone are not empty: they leave no digits, which the constructor takes as 0.
    if (cellText.empty()) return std::nullopt;
    std::string digits;
    int decimals = 0;
    bool point = false;
    std::size_t i = 0;
    for (; i < cellText.size(); ++i) {
        const char c = cellText[i];
        if (c == ' ') continue;
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            decimals += point ? 1 : 0;
        } else {
            // A second point or any other character ends the digits; i stays on it, so an exponent
            // is recognised only right there.
            break;
        }
    }
    int exponent = 0;
    // The table's own long form: d.ddddddE+XX.
    if (i + 2 < cellText.size() && cellText[i] == 'E' && (cellText[i + 1] == '+' || cellText[i + 1] == '-')) {
        // The table writes two digits; more than four are no number of its.
        constexpr std::size_t kMostExponentDigits = 4;
        // The limit also keeps exponent within an int; further digits are ignored.
        for (std::size_t j = i + 2;
             j < cellText.size() && j < i + 2 + kMostExponentDigits && cellText[j] >= '0' && cellText[j] <= '9'; ++j)
            exponent = exponent * 10 + (cellText[j] - '0');
        if (cellText[i + 1] == '-') exponent = -exponent;
    }
    // Digits after the point lower the exponent: "1.234567E+09" gives 1234567 with 9 − 6 = 3.
    return Decimal(digits, exponent - decimals);
}

}  // namespace host
