// Fractions of 64-bit integers that report overflow instead of wrapping. The
// values of almost every question fit them, and they are many times faster
// than big-integer rationals; a question that does not fit is worked out again
// with those.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace xiaoxi {

// In lowest terms, denominator above zero.
struct SmallFraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// Each operation gives nothing when the result does not fit (or, for a
// division, when the divisor is zero).
struct SmallArithmetic {
    using Value = SmallFraction;

    // digits × 10^pointShift, for digits a run of decimal digits.
    static std::optional<SmallFraction> literal(std::string_view digits, long long pointShift);
    static std::optional<SmallFraction> negate(const SmallFraction& value);
    static std::optional<SmallFraction> add(const SmallFraction& left, const SmallFraction& right);
    static std::optional<SmallFraction> subtract(const SmallFraction& left,
                                                 const SmallFraction& right);
    static std::optional<SmallFraction> multiply(const SmallFraction& left,
                                                 const SmallFraction& right);
    static std::optional<SmallFraction> divide(const SmallFraction& left,
                                               const SmallFraction& right);
};

}  // namespace xiaoxi
