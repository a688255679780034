// A natural number of any size, with just the operations the exact decimal
// conversions need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace table {

class BigNatural {
public:
    BigNatural() = default;
    explicit BigNatural(std::uint64_t value);

    bool isZero() const { return limbs_.empty(); }
    int bitLength() const;

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void shiftLeft(int bits);
    // Requires other <= *this.
    void subtract(const BigNatural& other);
    // Divides in place and returns the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor);

    std::string decimal() const;

    friend int compare(const BigNatural& a, const BigNatural& b);

private:
    void trim();

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

int compare(const BigNatural& a, const BigNatural& b);

}  // namespace table
