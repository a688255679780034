#include "table/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "table/big_natural.h"

namespace table {

namespace {

constexpr int kMantissaBits = 24;                        // with the hidden bit
constexpr int kMinExponent = -149;                       // of the lowest bit of the smallest subnormal
constexpr int kMaxExponent = 127 - (kMantissaBits - 1);  // of the lowest bit of the largest number

BigNatural powerOf(std::uint32_t base, int exponent) {
    BigNatural result(1);
    for (int i = 0; i < exponent; ++i) result.multiplyAdd(base, 0);
    return result;
}

BigNatural digitsValue(std::string_view digits) {
    BigNatural value;
    for (const char c : digits) value.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    return value;
}

}  // namespace

ExactDecimal exactDecimal(float magnitude) {
    // magnitude = mantissa * 2^exponent with a whole mantissa.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const auto biased = static_cast<int>((bits >> 23) & 0xff);
    std::uint32_t mantissa = bits & 0x7fffff;
    int exponent = kMinExponent;
    if (biased != 0) {
        mantissa |= 0x800000;
        exponent = biased - 127 - (kMantissaBits - 1);
    }
    BigNatural value(mantissa);
    int decimalExponent = 0;
    if (exponent >= 0) {
        value.shiftLeft(exponent);
    } else {
        // m / 2^k = m * 5^k / 10^k
        for (int i = 0; i < -exponent; ++i) value.multiplyAdd(5, 0);
        decimalExponent = exponent;
    }
    ExactDecimal out;
    out.digits = value.decimal();
    out.firstPower = decimalExponent + static_cast<int>(out.digits.size()) - 1;
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    return out;
}

float nearestFloat(std::string_view wholeDigits, std::string_view fractionDigits) {
    // The value is numerator / 10^places.
    BigNatural numerator = digitsValue(std::string(wholeDigits) + std::string(fractionDigits));
    if (numerator.isZero()) return 0;
    BigNatural denominator = powerOf(10, static_cast<int>(fractionDigits.size()));

    // Scale by 2^shift so that the quotient has 25 bits: the mantissa and one
    // rounding bit. The value is then quotient * 2^-shift.
    int shift = kMantissaBits - (numerator.bitLength() - denominator.bitLength());
    const auto scaled = [&](int s, BigNatural& num, BigNatural& den) {
        num = numerator;
        den = denominator;
        if (s >= 0) num.shiftLeft(s);
        else den.shiftLeft(-s);
    };
    BigNatural num;
    BigNatural den;
    scaled(shift, num, den);
    BigNatural limit = den;
    limit.shiftLeft(kMantissaBits);  // the quotient must reach 2^24
    if (compare(num, limit) < 0) scaled(++shift, num, den);

    // Long division, one bit at a time from 2^24 down.
    std::uint32_t quotient = 0;
    for (int bit = kMantissaBits; bit >= 0; --bit) {
        BigNatural part = den;
        part.shiftLeft(bit);
        if (compare(num, part) >= 0) {
            num.subtract(part);
            quotient |= std::uint32_t{1} << bit;
        }
    }
    bool sticky = !num.isZero();

    // The exponent of the rounding bit; below the subnormals' last bit the
    // quotient loses more bits.
    int roundExponent = -shift;
    if (roundExponent + 1 < kMinExponent) {
        const int drop = kMinExponent - (roundExponent + 1);
        if (drop >= 32) {
            sticky = sticky || quotient != 0;
            quotient = 0;
        } else {
            sticky = sticky || (quotient & ((std::uint32_t{1} << drop) - 1)) != 0;
            quotient >>= drop;
        }
        roundExponent += drop;
    }
    std::uint32_t mantissa = quotient >> 1;
    const bool roundBit = (quotient & 1) != 0;
    if (roundBit && (sticky || (mantissa & 1) != 0)) ++mantissa;
    int exponent = roundExponent + 1;
    if (mantissa == (std::uint32_t{1} << kMantissaBits)) {
        mantissa >>= 1;
        ++exponent;
    }
    if (exponent > kMaxExponent) return std::numeric_limits<float>::infinity();
    return std::ldexp(static_cast<float>(mantissa), exponent);
}

}  // namespace table
