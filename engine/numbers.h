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

// "%.13g" with an exponent of at least three digits (1e-005, 1e+013);
// negative zero is written 0. Independent of the locale.
std::string formatNumber(double x);

// Half away from zero after a bias of 1e-12; n may be zero or negative.
double roundTo(double x, std::int32_t n);

// Toward zero to 64 bits, then the low 32 bits as a signed integer.
std::int32_t truncateToInt(double x);

bool exceeds(double a, double b);
bool isNegative(double a);
bool isAtLeastZero(double a);
bool isZero(double a);
bool isWhole(double a);

}  // namespace xiaoxi
