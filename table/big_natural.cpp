/*
 * Does whole-number arithmetic on 32-bit limbs, widening each step to 64 bits so that carries and
 * borrows survive. Zero is the empty list. Operations that may leave zero limbs on top end in
 * trim, because bitLength and compare rely on a non-zero top limb.
 */
#include "table/big_natural.h"

#include <algorithm>
#include <bit>

namespace table {

BigNatural::BigNatural(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

int BigNatural::bitLength() const {
    if (limbs_.empty()) return 0;
    // Limbs {0, 1}, which is 2^32, give 32 + 1 = 33.
    return static_cast<int>(32 * (limbs_.size() - 1) + static_cast<std::size_t>(std::bit_width(limbs_.back())));
}

void BigNatural::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
        // Fits in 64 bits even at the extreme: (2^32 - 1)^2 plus a carry below 2^32.
        const std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    // Zero has no limbs to loop over, so 0 * 10 + 7 gets its limb {7} here.
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
}

void BigNatural::shiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    // With part 0 the shift by 32 - part would be undefined.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigNatural::subtract(const BigNatural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t t = static_cast<std::int64_t>(limbs_[i]) - borrow -
                         (i < other.limbs_.size() ? static_cast<std::int64_t>(other.limbs_[i]) : 0);
        borrow = t < 0 ? 1 : 0;
        if (t < 0) t += std::int64_t{1} << 32;
        limbs_[i] = static_cast<std::uint32_t>(t);
    }
    trim();
}

std::uint32_t BigNatural::divideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
        // The remainder stays below the divisor, so the quotient fits one limb.
        const std::uint64_t t = (remainder << 32) | *it;
        *it = static_cast<std::uint32_t>(t / divisor);
        remainder = t % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

std::string BigNatural::decimal() const {
    if (limbs_.empty()) return "0";
    // Nine digits at a time, least significant group first.
    constexpr std::uint32_t kGroup = 1'000'000'000;
    BigNatural rest = *this;
    std::string reversed;
    while (!rest.isZero()) {
        std::uint32_t group = rest.divideSmall(kGroup);
        // Nine digits even for a small group, so 1000000007 yields 000000007 and then 1; the top
        // group's padding zeros are stripped afterwards.
        for (int i = 0; i < 9; ++i) {
            reversed += static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
    while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
    return {reversed.rbegin(), reversed.rend()};
}

void BigNatural::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int compare(const BigNatural& a, const BigNatural& b) {
    // Without leading zero limbs, the longer number is the greater.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

}  // namespace table
