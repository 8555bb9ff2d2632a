#include "engine/expression_evaluator.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <system_error>

#include "engine/small_fraction.h"

namespace xiaoxi {
namespace {

// The question texts nest at most a few levels; the cap only keeps hostile
// input such as thousands of "(" from exhausting the stack.
constexpr int kMaxNesting = 256;

// Exact values grow with every operation; these caps keep a hostile text
// (a thousand factors of 1e400, say) from taking the memory or the time of
// the program. Question texts stay far below them.
constexpr long long kLargestPowerOfTen = 1000;
constexpr unsigned kMostBits = 8192;

// An exponent beyond kLargestPowerOfTen whatever the digit count; small
// enough that adding that count cannot overflow.
constexpr long long kSaturatedExponent = 1LL << 60;

// Literals of up to this many digits are read without a big-integer parse.
constexpr std::size_t kDigitsInAWord = 18;
constexpr int kDecimalBase = 10;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

ExactInteger wholeFromDigits(std::string_view digits) {
    // The big-integer parse would read a leading zero as the mark of octal.
    const std::size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) {
        return 0;
    }
    digits.remove_prefix(firstNonZero);
    if (digits.size() <= kDigitsInAWord) {
        long long value = 0;
        for (const char c : digits) {
            value = value * kDecimalBase + (c - '0');
        }
        return value;
    }
    return ExactInteger(std::string(digits));
}

std::optional<ExactNumber> withinSize(ExactNumber value) {
    if ((value.sign() != 0 && msb(abs(numerator(value))) >= kMostBits) ||
        msb(denominator(value)) >= kMostBits) {
        return std::nullopt;
    }
    return value;
}

// Big-integer rationals: every value a question text can hold, up to the caps.
struct ExactArithmetic {
    using Value = ExactNumber;

    static std::optional<ExactNumber> literal(std::string_view digits, long long pointShift) {
        if (pointShift > kLargestPowerOfTen || pointShift < -kLargestPowerOfTen) {
            return std::nullopt;
        }
        const ExactInteger whole = wholeFromDigits(digits);
        if (pointShift >= 0) {
            return ExactNumber(whole * powerOfTen(static_cast<std::uint32_t>(pointShift)));
        }
        return ExactNumber(whole, powerOfTen(static_cast<std::uint32_t>(-pointShift)));
    }
    static std::optional<ExactNumber> negate(const ExactNumber& value) {
        return ExactNumber(-value);
    }
    static std::optional<ExactNumber> add(const ExactNumber& left, const ExactNumber& right) {
        return withinSize(left + right);
    }
    static std::optional<ExactNumber> subtract(const ExactNumber& left, const ExactNumber& right) {
        return withinSize(left - right);
    }
    static std::optional<ExactNumber> multiply(const ExactNumber& left, const ExactNumber& right) {
        return withinSize(left * right);
    }
    static std::optional<ExactNumber> divide(const ExactNumber& left, const ExactNumber& right) {
        if (right.sign() == 0) {
            return std::nullopt;
        }
        return withinSize(left / right);
    }
};

// The grammar, over the arithmetic of a number type.
template <typename Arithmetic>
class Parser {
public:
    using Value = typename Arithmetic::Value;

    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> parseWhole() {
        const std::optional<Value> value = parseSum();
        skipSpaces();
        if (!value || pos_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    std::optional<Value> parseSum() {
        std::optional<Value> left = parseProduct();
        while (left) {
            skipSpaces();
            const char op = peek();
            if (op != '+' && op != '-') {
                break;
            }
            if (!takeSign()) {
                return std::nullopt;
            }
            const std::optional<Value> right = parseProduct();
            if (!right) {
                return std::nullopt;
            }
            left = op == '+' ? Arithmetic::add(*left, *right) : Arithmetic::subtract(*left, *right);
            if (!left) {
                return std::nullopt;
            }
        }
        return left;
    }

    std::optional<Value> parseProduct() {
        std::optional<Value> left = parseUnary();
        while (left) {
            skipSpaces();
            const char op = peek();
            if (op != '*' && op != '/') {
                break;
            }
            ++pos_;
            const std::optional<Value> right = parseUnary();
            if (!right) {
                return std::nullopt;
            }
            left =
                op == '*' ? Arithmetic::multiply(*left, *right) : Arithmetic::divide(*left, *right);
            if (!left) {
                return std::nullopt;
            }
        }
        return left;
    }

    std::optional<Value> parseUnary() {
        skipSpaces();
        const char op = peek();
        if (op != '+' && op != '-') {
            return parsePrimary();
        }
        if (!takeSign() || !enterNesting()) {
            return std::nullopt;
        }
        const std::optional<Value> operand = parseUnary();
        --depth_;
        if (!operand) {
            return std::nullopt;
        }
        return op == '-' ? Arithmetic::negate(*operand) : operand;
    }

    std::optional<Value> parsePrimary() {
        if (peek() != '(') {
            return parseNumber();
        }
        ++pos_;
        if (!enterNesting()) {
            return std::nullopt;
        }
        const std::optional<Value> inner = parseSum();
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
    std::optional<Value> parseNumber() {
        const std::size_t start = pos_;
        const std::size_t integerDigits = skipDigits();
        if (integerDigits > 1 && text_[start] == '0') {
            return std::nullopt;
        }
        std::string_view fraction;
        if (peek() == '.') {
            ++pos_;
            const std::size_t fractionStart = pos_;
            fraction = text_.substr(fractionStart, skipDigits());
        }
        if (integerDigits == 0 && fraction.empty()) {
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
        std::string digits(text_.substr(start, integerDigits));
        digits.append(fraction);
        return Arithmetic::literal(digits, exponent - static_cast<long long>(fraction.size()));
    }

    // The exponent's value, saturated far beyond the largest power of ten.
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

}  // namespace

std::optional<ExactNumber> ExpressionEvaluator::evaluate(std::string_view expression) const {
    if (const std::optional<SmallFraction> small =
            Parser<SmallArithmetic>(expression).parseWhole()) {
        return ExactNumber(small->numerator, small->denominator);
    }
    // Too large for 64 bits, or refused: the big rationals decide which.
    return Parser<ExactArithmetic>(expression).parseWhole();
}

}  // namespace xiaoxi
