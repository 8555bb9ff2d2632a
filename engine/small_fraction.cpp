/*
 * Implements overflow-checked fraction arithmetic on pairs of 64-bit integers: each operation
 * gives nothing, instead of wrapping, when a product, sum or sign change would not fit. Values
 * come in through literal, which reads a run of decimal digits and scales it by a power of ten.
 * add and subtract share combine, which brings both sides to their least common denominator. add,
 * subtract, multiply and divide all end in reduced, so their results are in lowest terms with a
 * positive denominator. negatable guards the inputs, so that no negation or gcd ever meets the
 * most negative 64-bit value.
 */
#include "engine/small_fraction.h"

#include <limits>
#include <numeric>

namespace xiaoxi {

namespace {

constexpr std::int64_t kDecimalBase = 10;
// 10^18 is the largest power of ten a 64-bit integer holds.
constexpr long long kLargestPower = 18;
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

// Builds 10^exponent by repeated multiplication; exponents above 18 give nothing, so the loop can
// never overflow.
std::optional<std::int64_t> powerOfTen(long long exponent) {
    if (exponent > kLargestPower) {
        return std::nullopt;
    }
    std::int64_t power = 1;
    for (long long i = 0; i < exponent; ++i) {
        power *= kDecimalBase;
    }
    return power;
}

// Only the most negative numerator has no negative; keeping it out keeps every
// sign change and every gcd below defined.
bool negatable(const SmallFraction& value) {
    return value.numerator != kSmallest;
}

// In lowest terms with a positive denominator; nothing when a sign change
// would overflow.
std::optional<SmallFraction> reduced(std::int64_t numerator, std::int64_t denominator) {
    // Either argument at the 64-bit minimum gives nothing, because negating it below, or taking
    // std::gcd of it, would not be defined.
    if (numerator == kSmallest || denominator == kSmallest) {
        return std::nullopt;
    }
    // std::gcd works on magnitudes, so 6 and -4 give 2, and the pair becomes 3/-2; the sign step
    // below then turns it into -3/2.
    const std::int64_t divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    // Moves any sign to the numerator, which keeps the denominator above zero.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return SmallFraction{numerator, denominator};
}

std::optional<std::int64_t> product(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // The builtin returns true on overflow; the wrapped value it stores is then thrown away.
    if (__builtin_mul_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

std::optional<std::int64_t> sum(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return std::nullopt;
    }
    return result;
}

// left.n/left.d + sign × right.n/right.d over the least common denominator.
std::optional<SmallFraction> combine(const SmallFraction& left, const SmallFraction& right,
                                     std::int64_t sign) {
    // Example: for 1/6 + 1/4 the gcd is 2, so leftScale is 2 and rightScale is 3; the parts are 2
    // and 3 over 12, which sums to 5/12.
    const std::int64_t divisor = std::gcd(left.denominator, right.denominator);
    const std::int64_t leftScale = right.denominator / divisor;
    const std::int64_t rightScale = left.denominator / divisor;
    const auto leftPart = product(left.numerator, leftScale);
    // sign is only ever 1 or -1, and the callers have already ruled out the minimum numerator, so
    // this unchecked multiply cannot overflow.
    const auto rightPart = product(right.numerator * sign, rightScale);
    const auto denominator = product(left.denominator, leftScale);
    if (!leftPart || !rightPart || !denominator) {
        return std::nullopt;
    }
    const auto numerator = sum(*leftPart, *rightPart);
    if (!numerator) {
        return std::nullopt;
    }
    return reduced(*numerator, *denominator);
}

}  // namespace

std::optional<SmallFraction> SmallArithmetic::literal(std::string_view digits,
                                                      long long pointShift) {
    // Each digit makes whole = whole × 10 + digit, with both steps checked; an empty run leaves
    // zero. For "125" with a shift of -2, whole is 125 and the power is 100, which reduces to 5/4.
    std::int64_t whole = 0;
    for (const char c : digits) {
        const auto shifted = product(whole, kDecimalBase);
        if (!shifted) {
            return std::nullopt;
        }
        const auto added = sum(*shifted, c - '0');
        if (!added) {
            return std::nullopt;
        }
        whole = *added;
    }
    // Only the size of the shift matters here; a shift beyond 18 either way gives nothing, even
    // when the digits are all zero.
    const auto power = powerOfTen(pointShift < 0 ? -pointShift : pointShift);
    if (!power) {
        return std::nullopt;
    }
    // A shift of zero or more scales the whole number up: "3" with a shift of 2 gives 300/1, which
    // is already in lowest terms.
    if (pointShift >= 0) {
        const auto scaled = product(whole, *power);
        if (!scaled) {
            return std::nullopt;
        }
        return SmallFraction{*scaled, 1};
    }
    return reduced(whole, *power);
}

std::optional<SmallFraction> SmallArithmetic::negate(const SmallFraction& value) {
    // Only the numerator changes sign, so the denominator stays positive and the value stays in
    // lowest terms.
    if (!negatable(value)) {
        return std::nullopt;
    }
    return SmallFraction{-value.numerator, value.denominator};
}

std::optional<SmallFraction> SmallArithmetic::add(const SmallFraction& left,
                                                  const SmallFraction& right) {
    // Rejecting the minimum numerator keeps the sign multiplication and the gcds in combine
    // defined.
    if (!negatable(left) || !negatable(right)) {
        return std::nullopt;
    }
    return combine(left, right, 1);
}

std::optional<SmallFraction> SmallArithmetic::subtract(const SmallFraction& left,
                                                       const SmallFraction& right) {
    if (!negatable(left) || !negatable(right)) {
        return std::nullopt;
    }
    return combine(left, right, -1);
}

std::optional<SmallFraction> SmallArithmetic::multiply(const SmallFraction& left,
                                                       const SmallFraction& right) {
    if (!negatable(left) || !negatable(right)) {
        return std::nullopt;
    }
    // Cancel across first, so that the products stay as small as they can;
    // denominators are never zero, so neither divisor is.
    const std::int64_t first = std::gcd(left.numerator, right.denominator);
    // Example: for 4/9 × 3/8, the first gcd is gcd(4, 8) = 4 and this one is gcd(3, 9) = 3; the
    // products then become 1 × 1 over 3 × 2, giving 1/6.
    const std::int64_t second = std::gcd(right.numerator, left.denominator);
    const auto numerator = product(left.numerator / first, right.numerator / second);
    const auto denominator = product(left.denominator / second, right.denominator / first);
    if (!numerator || !denominator) {
        return std::nullopt;
    }
    return reduced(*numerator, *denominator);
}

std::optional<SmallFraction> SmallArithmetic::divide(const SmallFraction& left,
                                                     const SmallFraction& right) {
    // A zero divisor gives nothing. The minimum check keeps the negations in the reciprocal
    // defined; multiply then checks the left value.
    if (right.numerator == 0 || !negatable(right)) {
        return std::nullopt;
    }
    // A negative divisor has both parts of its reciprocal negated, so the denominator stays
    // positive: -2/3 becomes -3/2, not 3/-2.
    const SmallFraction reciprocal = right.numerator < 0
                                         ? SmallFraction{-right.denominator, -right.numerator}
                                         : SmallFraction{right.denominator, right.numerator};
    return multiply(left, reciprocal);
}

}  // namespace xiaoxi
