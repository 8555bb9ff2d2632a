#include "engine/exact_number.h"

#include <algorithm>
#include <array>

#include "engine/numbers.h"

namespace xiaoxi {

namespace {

constexpr int kDecimalBase = 10;

// Every power up to the most kept decimals is needed again and again while
// questions are made; make each once.
const std::array<ExactInteger, mostKeptDecimals + 1>& powersOfTen() {
    static const std::array<ExactInteger, mostKeptDecimals + 1> powers = [] {
        std::array<ExactInteger, mostKeptDecimals + 1> made;
        made[0] = 1;
        for (std::size_t i = 1; i < made.size(); ++i) {
            made[i] = made[i - 1] * kDecimalBase;
        }
        return made;
    }();
    return powers;
}

// The number of digits of a whole number's decimal text (0 has one).
std::size_t digitCount(const ExactInteger& whole) {
    return whole.str().size();
}

}  // namespace

ExactInteger powerOfTen(std::uint32_t exponent) {
    if (exponent <= static_cast<std::uint32_t>(mostKeptDecimals)) {
        return powersOfTen()[exponent];
    }
    return boost::multiprecision::pow(ExactInteger(kDecimalBase), exponent);
}

DecimalNumber roundTo(const ExactNumber& value, std::int32_t decimals) {
    const ExactInteger magnitude = abs(numerator(value));
    const ExactInteger& denominator = boost::multiprecision::denominator(value);
    const bool negative = value.sign() < 0;
    DecimalNumber rounded;
    if (decimals >= 0) {
        rounded.decimals = std::min(decimals, mostKeptDecimals);
        const ExactInteger scaled = magnitude * powersOfTen()[rounded.decimals];
        // floor(scaled / denominator + 1/2): half away from zero on the magnitude.
        rounded.units = (2 * scaled + denominator) / (2 * denominator);
    } else {
        // A unit more than twice the value rounds it to zero; testing that on
        // digit counts keeps a count such as -2147483648 from making a power
        // nobody could hold.
        const std::int64_t unitDigits = -static_cast<std::int64_t>(decimals);
        const std::size_t wholeDigits = digitCount(magnitude / denominator);
        if (unitDigits > static_cast<std::int64_t>(wholeDigits) + 1) {
            return rounded;
        }
        const ExactInteger unit = powerOfTen(static_cast<std::uint32_t>(unitDigits));
        rounded.units = (2 * magnitude + denominator * unit) / (2 * denominator * unit) * unit;
    }
    if (negative) {
        rounded.units = -rounded.units;
    }
    return rounded;
}

ExactNumber exactValue(const DecimalNumber& number) {
    return ExactNumber(number.units, powerOfTen(static_cast<std::uint32_t>(number.decimals)));
}

bool isWholeNumber(const DecimalNumber& number) {
    return number.units % powerOfTen(static_cast<std::uint32_t>(number.decimals)) == 0;
}

std::string decimalText(const DecimalNumber& number) {
    const ExactInteger magnitude = abs(number.units);
    return positionalText(number.units.sign() < 0, magnitude.str(), number.decimals);
}

}  // namespace xiaoxi
