#include "engine/numbers.h"

#include "engine/full_width.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace xiaoxi {

namespace {

// Parsing and formatting never consult the C locale: the user-interface
// library switches it to the user's locale, whose decimal separator may be a
// comma, and typed answers must still compare byte for byte.

constexpr std::size_t kNoExponent = std::string_view::npos;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

bool isExponentLetter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// Every character that can occur in white space before a number or in the
// number itself.
bool mayBelongToNumber(char c) {
    return isDigit(c) || isSpace(c) || isSign(c) || c == '.' || isExponentLetter(c);
}

std::size_t countDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - from;
}

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr char kNotFolded = '\0';

struct Folded {
    char ascii;  // kNotFolded for a character with no ASCII counterpart here
    std::size_t length;
};

// Folds the character at pos. Only the folds that can yield a character of a
// number are made; the others (stars, full-width macron) would end the number
// exactly as an unfolded character does.
Folded foldAt(std::string_view text, std::size_t pos) {
    if (static_cast<unsigned char>(text[pos]) < kFirstNonAscii) {
        return {text[pos], 1};
    }
    if (const std::optional<char> ascii = foldedFullWidth(text.substr(pos))) {
        return {*ascii, fullWidthLength};
    }
    return {kNotFolded, 1};
}

// The folded form of the leading characters that may belong to a number.
std::string foldLeadingNumberCharacters(std::string_view text) {
    std::string folded;
    for (std::size_t pos = 0; pos < text.size();) {
        const Folded character = foldAt(text, pos);
        if (!mayBelongToNumber(character.ascii)) {
            break;
        }
        folded.push_back(character.ascii);
        pos += character.length;
    }
    return folded;
}

struct NumberText {
    std::string_view text;   // optional '-', mantissa, optional exponent; no '+'
    std::size_t exponentAt;  // index of the exponent letter, or kNoExponent
};

// The longest leading decimal number after white space; empty text if none.
NumberText scanNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos])) {
        ++pos;
    }
    // from_chars takes a '-' but no '+'.
    const bool hasSign = pos < text.size() && isSign(text[pos]);
    const std::size_t start = hasSign && text[pos] == '+' ? pos + 1 : pos;
    if (hasSign) {
        ++pos;
    }
    const std::size_t wholeDigits = countDigits(text, pos);
    pos += wholeDigits;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fractionDigits = countDigits(text, pos + 1);
        if (wholeDigits + fractionDigits == 0) {
            return {{}, kNoExponent};
        }
        pos += 1 + fractionDigits;
    } else if (wholeDigits == 0) {
        return {{}, kNoExponent};
    }
    std::size_t exponentAt = kNoExponent;
    if (pos < text.size() && isExponentLetter(text[pos])) {
        std::size_t digitsAt = pos + 1;
        if (digitsAt < text.size() && isSign(text[digitsAt])) {
            ++digitsAt;
        }
        const std::size_t exponentDigits = countDigits(text, digitsAt);
        if (exponentDigits > 0) {
            exponentAt = pos - start;
            pos = digitsAt + exponentDigits;
        }
    }
    return {text.substr(start, pos - start), exponentAt};
}

// Written exponents beyond this cannot change whether a number is above or
// below 1, which is all that is asked of them.
constexpr long long kExponentSaturation = 1'000'000'000'000'000LL;
constexpr int kDecimalBase = 10;

// Whether a number too large or too small for a double is at least 1, from the
// power of ten of its first significant digit.
bool isAtLeastOne(const NumberText& number) {
    const std::string_view text = number.text;
    const std::size_t mantissaEnd =
        number.exponentAt == kNoExponent ? text.size() : number.exponentAt;
    const std::string_view mantissa = text.substr(0, mantissaEnd);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return false;
    }
    const long long distance = static_cast<long long>(point) - static_cast<long long>(first);
    const long long firstDigitPower = first < point ? distance - 1 : distance;
    long long exponent = 0;
    if (number.exponentAt != kNoExponent) {
        std::size_t pos = number.exponentAt + 1;
        const bool negative = text[pos] == '-';
        if (isSign(text[pos])) {
            ++pos;
        }
        for (; pos < text.size() && exponent < kExponentSaturation; ++pos) {
            exponent = exponent * kDecimalBase + (text[pos] - '0');
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return firstDigitPower + exponent >= 0;
}

double valueOf(const NumberText& number) {
    if (number.text.empty()) {
        return 0.0;
    }
    std::string_view text = number.text;
    std::string withExponentE;
    if (number.exponentAt != kNoExponent &&
        (text[number.exponentAt] == 'd' || text[number.exponentAt] == 'D')) {
        withExponentE = text;
        withExponentE[number.exponentAt] = 'e';
        text = withExponentE;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched; strtod overflows to infinity
        // and underflows to zero.
        const double magnitude =
            isAtLeastOne(number) ? std::numeric_limits<double>::infinity() : 0.0;
        return text.front() == '-' ? -magnitude : magnitude;
    }
    return value;
}

// Scientific form with 12 digits after the point: 13 significant digits.
constexpr int kDigitsAfterFirst = 12;
// Enough for "-1.234567890123e-308".
constexpr std::size_t kFormatBufferSize = 32;

// 2 to the power 63: the first magnitude a 64-bit integer cannot hold.
constexpr double kInt64Limit = 9223372036854775808.0;

}  // namespace

double parseNumber(std::string_view text) {
    std::size_t run = 0;
    while (run < text.size() && mayBelongToNumber(text[run])) {
        ++run;
    }
    // Folding can only matter when the number might go on past this run.
    const bool mayContinue =
        run < text.size() && static_cast<unsigned char>(text[run]) >= kFirstNonAscii;
    if (!mayContinue) {
        return valueOf(scanNumber(text.substr(0, run)));
    }
    const std::string folded = foldLeadingNumberCharacters(text);
    return valueOf(scanNumber(folded));
}

SignificantDigits significantDigits(double finite) {
    SignificantDigits read;
    read.negative = finite < 0.0;
    if (finite == 0.0) {
        read.digits = "0";
        return read;
    }
    // The shortest text that reads back to a normal value is the value to 13
    // digits whenever it has no more than 13; only longer ones, and the
    // imprecise subnormal values, are rounded.
    std::array<char, kFormatBufferSize> buffer{};
    const double magnitude = std::fabs(finite);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::scientific);
    std::string_view written(buffer.data(), result.ptr - buffer.data());
    if (!std::isnormal(magnitude) || written.find('e') > kDigitsAfterFirst + 2) {
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                               std::chars_format::scientific, kDigitsAfterFirst);
        written = std::string_view(buffer.data(), result.ptr - buffer.data());
    }
    const std::size_t letter = written.find('e');
    for (const char c : written.substr(0, letter)) {
        if (c != '.') {
            read.digits.push_back(c);
        }
    }
    // from_chars reads a '-' but not a '+' before the exponent's digits.
    std::string_view exponentText = written.substr(letter + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int firstDigitPower = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                    firstDigitPower);
    while (read.digits.size() > 1 && read.digits.back() == '0') {
        read.digits.pop_back();
    }
    read.exponent = firstDigitPower - static_cast<std::int32_t>(read.digits.size()) + 1;
    return read;
}

std::string formatNumber(double x) {
    if (std::isnan(x)) {
        return "nan";
    }
    if (std::isinf(x)) {
        return x < 0.0 ? "-inf" : "inf";
    }
    const SignificantDigits read = significantDigits(x);
    return positionalText(read.negative, read.digits, -static_cast<std::int64_t>(read.exponent));
}

std::string positionalText(bool negative, std::string_view digits, std::int64_t decimals) {
    while (decimals > 0 && !digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        --decimals;
    }
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) {
        return "0";
    }
    std::string text = negative ? "-" : "";
    if (decimals <= 0) {
        text.append(digits.substr(firstNonZero));
        text.append(static_cast<std::size_t>(-decimals), '0');
        return text;
    }
    const auto fraction = static_cast<std::size_t>(decimals);
    if (digits.size() <= fraction) {
        text.append("0.");
        text.append(fraction - digits.size(), '0');
        text.append(digits);
        return text;
    }
    const std::size_t wholeDigits = digits.size() - fraction;
    const std::size_t wholeStart = std::min(firstNonZero, wholeDigits - 1);
    text.append(digits.substr(wholeStart, wholeDigits - wholeStart));
    text.push_back('.');
    text.append(digits.substr(wholeDigits));
    return text;
}

std::string formatScaled(const ScaledNumber& number) {
    // The magnitude as unsigned, so that the most negative units are written too.
    const std::uint64_t magnitude = number.units < 0 ? 0 - static_cast<std::uint64_t>(number.units)
                                                     : static_cast<std::uint64_t>(number.units);
    std::array<char, kFormatBufferSize> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    return positionalText(number.units < 0,
                          std::string_view(buffer.data(), result.ptr - buffer.data()),
                          number.decimals);
}

std::int32_t truncateToInt(double x) {
    // NaN and magnitudes beyond 64 bits give what the processor's "integer
    // indefinite" result leaves in its low 32 bits.
    if (!(std::fabs(x) < kInt64Limit)) {
        return 0;
    }
    const auto whole = static_cast<std::int64_t>(x);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

bool exceeds(double a, double b) {
    return a - b > Tolerance;
}

bool isNegative(double a) {
    return a < -Tolerance;
}

bool isAtLeastZero(double a) {
    return a >= -Tolerance;
}

bool isZero(double a) {
    return std::fabs(a) <= Tolerance;
}

bool isWhole(double a) {
    return std::fabs(std::trunc(a) - a) <= Tolerance;
}

}  // namespace xiaoxi
