#include "engine/expression_evaluator.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <system_error>

namespace xiaoxi {
namespace {

// The question texts nest at most a few levels; the cap only keeps hostile
// input such as thousands of "(" from exhausting the stack.
constexpr int kMaxNesting = 256;

// An exponent beyond any double's range; large enough to dominate the digit
// count of any text, small enough that adding that count cannot overflow.
constexpr long long kSaturatedExponent = 1LL << 60;

// The script language writes a number positionally only while the decimal
// point lies in this range, counted from before the first significant digit:
// 1e20 (point 21) is written out, 1e21 (point 22) and 1e-7 (point -6) are not.
constexpr int kLargestPositionalPoint = 21;
constexpr int kSmallestPositionalPoint = -5;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<double> parseWhole() {
        const std::optional<double> value = parseSum();
        skipSpaces();
        if (!value || pos_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    std::optional<double> parseSum() {
        std::optional<double> left = parseProduct();
        while (left) {
            skipSpaces();
            const char op = peek();
            if (op != '+' && op != '-') {
                break;
            }
            if (!takeSign()) {
                return std::nullopt;
            }
            const std::optional<double> right = parseProduct();
            if (!right) {
                return std::nullopt;
            }
            left = op == '+' ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<double> parseProduct() {
        std::optional<double> left = parseUnary();
        while (left) {
            skipSpaces();
            const char op = peek();
            if (op != '*' && op != '/') {
                break;
            }
            ++pos_;
            const std::optional<double> right = parseUnary();
            if (!right) {
                return std::nullopt;
            }
            left = op == '*' ? *left * *right : *left / *right;
        }
        return left;
    }

    std::optional<double> parseUnary() {
        skipSpaces();
        const char op = peek();
        if (op != '+' && op != '-') {
            return parsePrimary();
        }
        if (!takeSign() || !enterNesting()) {
            return std::nullopt;
        }
        const std::optional<double> operand = parseUnary();
        --depth_;
        if (!operand) {
            return std::nullopt;
        }
        return op == '-' ? -*operand : *operand;
    }

    std::optional<double> parsePrimary() {
        if (peek() != '(') {
            return parseNumber();
        }
        ++pos_;
        if (!enterNesting()) {
            return std::nullopt;
        }
        const std::optional<double> inner = parseSum();
        --depth_;
        skipSpaces();
        if (!inner || peek() != ')') {
            return std::nullopt;
        }
        ++pos_;
        return inner;
    }

    // A decimal literal as the script language writes it: "12", "2.5", "3.",
    // ".5", each with an optional exponent such as "e-005". Leading zeros
    // ("007") are refused because the script language would read them as octal.
    std::optional<double> parseNumber() {
        const std::size_t start = pos_;
        const std::size_t integerDigits = skipDigits();
        if (integerDigits > 1 && text_[start] == '0') {
            return std::nullopt;
        }
        std::size_t fractionDigits = 0;
        std::size_t fractionLeadingZeros = 0;
        if (peek() == '.') {
            ++pos_;
            const std::size_t fractionStart = pos_;
            fractionDigits = skipDigits();
            while (fractionLeadingZeros < fractionDigits &&
                   text_[fractionStart + fractionLeadingZeros] == '0') {
                ++fractionLeadingZeros;
            }
        }
        if (integerDigits == 0 && fractionDigits == 0) {
            return std::nullopt;
        }
        long long exponent = 0;
        if (peek() == 'e' || peek() == 'E') {
            const std::optional<long long> parsed = parseExponent();
            if (!parsed) {
                return std::nullopt;
            }
            exponent = *parsed;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        double value = 0.0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (end != last) {
            return std::nullopt;
        }
        if (error == std::errc::result_out_of_range) {
            // The literal is non-zero (zero is always in range), so it lies
            // beyond the largest double or below the smallest; the script
            // language reads these as Infinity and 0.
            const bool integerPartNonZero = integerDigits > 0 && text_[start] != '0';
            const long long pointPosition = integerPartNonZero
                                                ? static_cast<long long>(integerDigits)
                                                : -static_cast<long long>(fractionLeadingZeros);
            return pointPosition + exponent > 0 ? kInfinity : 0.0;
        }
        if (error != std::errc{}) {
            return std::nullopt;
        }
        return value;
    }

    // The exponent's value, saturated far beyond any double's range.
    std::optional<long long> parseExponent() {
        ++pos_;
        bool negative = false;
        if (peek() == '+' || peek() == '-') {
            negative = peek() == '-';
            ++pos_;
        }
        const std::size_t start = pos_;
        if (skipDigits() == 0) {
            return std::nullopt;
        }
        long long magnitude = 0;
        const std::errc error =
            std::from_chars(text_.data() + start, text_.data() + pos_, magnitude).ec;
        if (error == std::errc::result_out_of_range || magnitude > kSaturatedExponent) {
            magnitude = kSaturatedExponent;
        }
        return negative ? -magnitude : magnitude;
    }

    // Consumes the sign at the current position. Two equal signs in a row
    // are the script language's increment and decrement operators, which
    // cannot apply to numbers, so "5--3" is refused while "5- -3" is not.
    bool takeSign() {
        const char sign = text_[pos_];
        ++pos_;
        return peek() != sign;
    }

    bool enterNesting() {
        if (depth_ >= kMaxNesting) {
            return false;
        }
        ++depth_;
        return true;
    }

    std::size_t skipDigits() {
        const std::size_t start = pos_;
        while (isDigit(peek())) {
            ++pos_;
        }
        return pos_ - start;
    }

    void skipSpaces() {
        while (isSpace(peek())) {
            ++pos_;
        }
    }

    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

// The shortest decimal digits that read back to a positive finite value, and
// the place of the decimal point relative to the first digit: 0.25 has
// digits "25" and point 0, 1500 has "15" and point 4.
struct ShortestDigits {
    std::string digits;
    int point = 0;
};

ShortestDigits shortestDigits(double positive) {
    // The longest scientific form of a double is "1.7976931348623157e+308".
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, positive, std::chars_format::scientific).ptr;
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t exponentMark = scientific.find('e');

    ShortestDigits result;
    for (const char c : scientific.substr(0, exponentMark)) {
        if (c != '.') {
            result.digits += c;
        }
    }
    // from_chars reads a '-' but not a '+' before the exponent's digits.
    std::string_view exponentText = scientific.substr(exponentMark + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    result.point = exponent + 1;
    return result;
}

std::string decimalInteger(int value) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The script language's number-to-text conversion: positional notation while
// the decimal point lies between kSmallestPositionalPoint and
// kLargestPositionalPoint, exponent form ("1e+21", "1.5e-7") beyond, and
// negative zero written as "0".
std::string formatLikeScript(double value) {
    if (value == 0.0) {
        return "0";
    }
    const auto [digits, point] = shortestDigits(std::fabs(value));
    const int digitCount = static_cast<int>(digits.size());

    std::string text = value < 0 ? "-" : "";
    if (point < kSmallestPositionalPoint || point > kLargestPositionalPoint) {
        text += digits.front();
        if (digitCount > 1) {
            text += '.';
            text += digits.substr(1);
        }
        const int exponent = point - 1;
        text += exponent < 0 ? "e-" : "e+";
        text += decimalInteger(exponent < 0 ? -exponent : exponent);
    } else if (point >= digitCount) {
        text += digits;
        text.append(static_cast<std::size_t>(point - digitCount), '0');
    } else if (point > 0) {
        text += digits.substr(0, static_cast<std::size_t>(point));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(point));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    }
    return text;
}

}  // namespace

std::string ExpressionEvaluator::evaluate(std::string_view expression) const {
    const std::optional<double> value = Parser(expression).parseWhole();
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    return formatLikeScript(*value);
}

}  // namespace xiaoxi
