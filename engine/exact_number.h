// Exact values of questions: rationals over big integers, so that an expected
// answer is the value a teacher computes, rounded as a teacher rounds, and
// written with every decimal it keeps.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>

namespace xiaoxi {

using ExactInteger = boost::multiprecision::cpp_int;
using ExactNumber = boost::multiprecision::cpp_rational;

// Rounding keeps at most this many decimals: more than anyone can type, and a
// bound on the length of the text of a value such as 1/3.
inline constexpr std::int32_t mostKeptDecimals = 100;

// 10 to the given power, exactly.
ExactInteger powerOfTen(std::uint32_t exponent);

// units × 10^-decimals, with decimals not negative.
struct DecimalNumber {
    ExactInteger units;
    std::int32_t decimals = 0;
};

// Half away from zero to the given decimals; zero or a negative count rounds
// to ones, tens, hundreds and so on.
DecimalNumber roundTo(const ExactNumber& value, std::int32_t decimals);

ExactNumber exactValue(const DecimalNumber& number);

bool isWholeNumber(const DecimalNumber& number);

// Positional, without trailing zeros in the fraction or a bare point, never
// "-0" and never an exponent: the text a learner types.
std::string decimalText(const DecimalNumber& number);

}  // namespace xiaoxi
