// How numbers become text and text becomes numbers, rounding, truncation and
// the tolerant comparisons. Every number the program shows or reads passes
// through these rules, so typed answers and expected answers agree byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xiaoxi {

// The only tolerance the engine uses.
inline constexpr double Tolerance = 1e-7;

// Reads the longest leading decimal number of a UTF-8 text after folding
// full-width forms to ASCII; 0 when there is none. Independent of the locale.
double parseNumber(std::string_view text);

// A whole number of units of 10^-decimals, as the random generator draws
// operands; decimals is not negative.
struct ScaledNumber {
    std::int64_t units = 0;
    std::int32_t decimals = 0;
};

// A finite value to 13 significant digits: digits × 10^exponent, with no
// trailing zeros in digits (zero is the digit "0").
struct SignificantDigits {
    bool negative = false;
    std::string digits;
    std::int32_t exponent = 0;
};

SignificantDigits significantDigits(double finite);

// Thirteen significant digits written positionally (0.00001, 10000000000000),
// never with an exponent; negative zero is written 0. Independent of the locale.
std::string formatNumber(double x);

// The whole number `digits` times 10^-decimals written positionally: no
// exponent, no trailing zeros in the fraction, no bare point, no leading zeros,
// never "-0". A negative count of decimals appends zeros.
std::string positionalText(bool negative, std::string_view digits, std::int64_t decimals);

std::string formatScaled(const ScaledNumber& number);

// Toward zero to 64 bits, then the low 32 bits as a signed integer.
std::int32_t truncateToInt(double x);

bool exceeds(double a, double b);
bool isNegative(double a);
bool isAtLeastZero(double a);
bool isZero(double a);
// Within the tolerance of a whole number, however large.
bool isWhole(double a);

}  // namespace xiaoxi
