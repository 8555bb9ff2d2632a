/*
 * Reads the typed answer bounds of QuestionRules into exact rationals and tests a decimal answer
 * against them. readAnswerBound folds full-width forms, trims spaces and tabs, then builds one big
 * integer from all digits while counting those after the point, so "-1.25" gives units 125,
 * decimals 2 and limit -125/100, that is -5/4. AnswerRange::of reads both texts and gives nothing
 * if either is not a number.
 */
#include "engine/answer_range.h"

#include <string>

#include "engine/full_width.h"

namespace xiaoxi {

namespace {

constexpr int decimalBase = 10;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Where answer and limit stand: negative, zero or positive as answer − limit.
int compare(const DecimalNumber& answer, const ExactNumber& limit) {
    using boost::multiprecision::denominator;
    using boost::multiprecision::numerator;
    // The denominators are positive, so cross-multiplying keeps the order.
    const ExactInteger left = answer.units * denominator(limit);
    // Example: the answer 1.25 (units 125, decimals 2) against the limit 5/4 gives 125×4 = 500 and
    // 5×100 = 500, so they compare equal.
    const ExactInteger right =
        numerator(limit) * powerOfTen(static_cast<std::uint32_t>(answer.decimals));
    return left.compare(right);
}

}  // namespace

AnswerBound readAnswerBound(std::string_view typed) {
    // Folding first lets full-width digits, signs and points pass the ASCII tests below.
    const std::string folded = foldFullWidth(typed);
    std::string_view text = trimmed(folded);
    if (text.empty()) {
        return {};
    }
    // Only one leading sign is removed; a second sign, or a space after the sign as in "- 3",
    // reaches the loop and makes the text NotANumber.
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') {
        text.remove_prefix(1);
    }
    ExactInteger units = 0;
    std::uint32_t decimals = 0;
    bool anyDigit = false;
    bool pointSeen = false;
    for (const char c : text) {
        // A second point falls to the else branch, so "1.2.3" is NotANumber.
        if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else if (isDigit(c)) {
            units = units * decimalBase + (c - '0');
            anyDigit = true;
            decimals += pointSeen ? 1 : 0;
        } else {
            return {BoundStatus::NotANumber, {}};
        }
    }
    // "+", "." and "-." contain no digit and are rejected rather than read as zero.
    if (!anyDigit) {
        return {BoundStatus::NotANumber, {}};
    }
    ExactNumber limit(units, powerOfTen(decimals));
    return {BoundStatus::Limit, negative ? ExactNumber(-limit) : limit};
}

std::optional<AnswerRange> AnswerRange::of(const QuestionRules& rules) {
    AnswerRange range;
    const AnswerBound minimum = readAnswerBound(rules.answerMinimumText);
    const AnswerBound maximum = readAnswerBound(rules.answerMaximumText);
    // An empty bound stays NoLimit and leaves its optional empty, so contains does not test it.
    if (minimum.status == BoundStatus::NotANumber || maximum.status == BoundStatus::NotANumber) {
        return std::nullopt;
    }
    if (minimum.status == BoundStatus::Limit) {
        range.minimum_ = minimum.limit;
    }
    if (maximum.status == BoundStatus::Limit) {
        range.maximum_ = maximum.limit;
    }
    return range;
}

bool AnswerRange::contains(const DecimalNumber& answer) const {
    // A bound is inclusive: an answer equal to the minimum or maximum is inside.
    return !(minimum_ && compare(answer, *minimum_) < 0) &&
           !(maximum_ && compare(answer, *maximum_) > 0);
}

}  // namespace xiaoxi
