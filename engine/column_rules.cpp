/*
 * Judges carry and borrow column by column on positional decimal texts, and applies the question's
 * carry and borrow rules to each ＋ or － step. columnsOf splits a text at its point, and digitAt
 * reads one column by its power of ten, giving 0 beyond either end so that numbers of different
 * lengths line up. StepJudge holds the two rules and the evaluator. Its obeys tests one step, and
 * its result works a step out to get the text that the next step judges. columnRulesHold picks the
 * order in which a two- or three-operand question is worked and chains these calls.
 */
#include "engine/column_rules.h"

#include <algorithm>
#include <string>

#include "engine/engine_texts.h"
#include "engine/exact_number.h"
#include "engine/expression_generator.h"

namespace xiaoxi {

namespace {

constexpr int decimalBase = 10;

// A number of at least zero split at its decimal point.
struct Columns {
    std::string_view whole;
    std::string_view fraction;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isDigit);
}

std::optional<Columns> columnsOf(std::string_view number) {
    const std::size_t point = number.find('.');
    Columns columns{number.substr(0, point), point == std::string_view::npos
                                                 ? std::string_view()
                                                 : number.substr(point + 1)};
    // A sign fails allDigits, so "-3" gives nothing, and "." is rejected because it has no digit
    // at all.
    if (columns.whole.size() + columns.fraction.size() == 0 || !allDigits(columns.whole) ||
        !allDigits(columns.fraction)) {
        return std::nullopt;
    }
    // Leading zeros would only add columns of zeros.
    while (!columns.whole.empty() && columns.whole.front() == '0') {
        columns.whole.remove_prefix(1);
    }
    return columns;
}

// The digit of the column worth 10^power.
int digitAt(const Columns& columns, int power) {
    if (power >= 0) {
        const auto index = static_cast<std::size_t>(power);
        // Example: for "12.75", power 1 gives 1 and power -2 gives 5.
        return index < columns.whole.size() ? columns.whole[columns.whole.size() - 1 - index] - '0'
                                            : 0;
    }
    const auto index = static_cast<std::size_t>(-power - 1);
    return index < columns.fraction.size() ? columns.fraction[index] - '0' : 0;
}

// The columns both numbers span, from the finest decimal to the highest digit.
struct Span {
    int lowest;
    int highest;
};

Span spanOf(const Columns& a, const Columns& b) {
    // Example: "12.5" and "0.75" (whole part emptied of its zero) span from power -2 to power 1.
    return {-static_cast<int>(std::max(a.fraction.size(), b.fraction.size())),
            static_cast<int>(std::max(a.whole.size(), b.whole.size())) - 1};
}

bool isPlus(const std::string& sign) {
    return sign == engine_texts::plusSign;
}

bool isMinus(const std::string& sign) {
    return sign == engine_texts::minusSign;
}

bool isMultiplicative(const std::string& sign) {
    return sign == engine_texts::timesSign || sign == engine_texts::divideSign;
}

const char* asciiSign(const std::string& sign) {
    // Any sign that is not ＋, － or × is written as "/".
    return isPlus(sign) ? "+" : isMinus(sign) ? "-" : sign == engine_texts::timesSign ? "*" : "/";
}

// A step's number as a positional decimal; nothing when it has no finite one.
using StepNumber = std::optional<std::string>;

class StepJudge {
public:
    StepJudge(ColumnRule carry, ColumnRule borrow, const ExpressionEvaluator& evaluator)
        : carry_(carry), borrow_(borrow), evaluator_(evaluator) {}

    // Whether a rule other than 不限 applies to a step with this sign.
    bool judges(const std::string& sign) const {
        // × and ÷ steps are never judged.
        return (isPlus(sign) && carry_ != ColumnRule::Any) ||
               (isMinus(sign) && borrow_ != ColumnRule::Any);
    }

    bool obeys(const std::string& sign, const StepNumber& left, const StepNumber& right) const {
        if (!judges(sign)) {
            return true;
        }
        // A judged step on a number with no finite decimal, as result gives for 1÷3, fails under
        // either rule.
        if (!left || !right) {
            return false;
        }
        const bool plus = isPlus(sign);
        const std::optional<bool> happens =
            plus ? additionCarries(*left, *right) : subtractionBorrows(*left, *right);
        const ColumnRule rule = plus ? carry_ : borrow_;
        // An empty happens (a negative number or a negative difference) fails both 必须 and 不能.
        return happens && *happens == (rule == ColumnRule::Required);
    }

    StepNumber result(const std::string& sign, const StepNumber& left,
                      const StepNumber& right) const {
        if (!left || !right) {
            return std::nullopt;
        }
        const std::optional<ExactNumber> value =
            evaluator_.evaluate("(" + *left + ")" + asciiSign(sign) + "(" + *right + ")");
        if (!value) {
            return std::nullopt;
        }
        const DecimalNumber written = roundTo(*value, mostKeptDecimals);
        // A value that rounding to mostKeptDecimals changes has no finite decimal, so it gives
        // nothing.
        if (exactValue(written) != *value) {
            return std::nullopt;
        }
        return decimalText(written);
    }

private:
    ColumnRule carry_;
    ColumnRule borrow_;
    const ExpressionEvaluator& evaluator_;
};

}  // namespace

std::optional<bool> additionCarries(std::string_view first, std::string_view second) {
    const std::optional<Columns> a = columnsOf(first);
    const std::optional<Columns> b = columnsOf(second);
    if (!a || !b) {
        return std::nullopt;
    }
    const Span span = spanOf(*a, *b);
    for (int power = span.lowest; power <= span.highest; ++power) {
        // Digits are summed without an incoming carry. Example: 0.5＋0.7 at power -1 gives 5＋7 =
        // 12, so it carries.
        if (digitAt(*a, power) + digitAt(*b, power) >= decimalBase) {
            return true;
        }
    }
    return false;
}

std::optional<bool> subtractionBorrows(std::string_view top, std::string_view below) {
    const std::optional<Columns> a = columnsOf(top);
    const std::optional<Columns> b = columnsOf(below);
    if (!a || !b) {
        return std::nullopt;
    }
    const Span span = spanOf(*a, *b);
    // The highest column where the digits differ decides which is larger.
    for (int power = span.highest; power >= span.lowest; --power) {
        // Example: for 1－12 at power 1, 0－1 is negative, so it gives nothing. For equal numbers
        // the loop ends without a break and the next loop finds no borrow.
        const int difference = digitAt(*a, power) - digitAt(*b, power);
        if (difference < 0) {
            return std::nullopt;
        }
        if (difference > 0) {
            break;
        }
    }
    // A column that borrows lies below the deciding one, or there is none.
    for (int power = span.lowest; power <= span.highest; ++power) {
        // Example: for 100－1, power 2 decides the order, then power 0 has 0 below 1, so it
        // borrows.
        if (digitAt(*a, power) < digitAt(*b, power)) {
            return true;
        }
    }
    return false;
}

bool columnRulesHold(const Question& question, int operandCount, ColumnRule carry,
                     ColumnRule borrow, const ExpressionEvaluator& evaluator) {
    const StepJudge judge(carry, borrow, evaluator);
    const Question& q = question;
    const bool mixed = operandCount > 2;
    // When no step is judged, the question passes without its operands being read.
    if (!judge.judges(q.operator1) && !(mixed && judge.judges(q.operator2))) {
        return true;
    }
    const StepNumber first = ExpressionGenerator::bareOperand(q, 1);
    const StepNumber second = ExpressionGenerator::bareOperand(q, 2);
    if (!mixed) {
        return judge.obeys(q.operator1, first, second);
    }
    const StepNumber third = ExpressionGenerator::bareOperand(q, 3);
    // The second operator is worked first when open2 is not empty, or when open1 is empty and × or
    // ÷ follows ＋ or －, as in 8＋5×6.
    const bool secondStepFirst =
        !q.open2.empty() ||
        (q.open1.empty() && isMultiplicative(q.operator2) && !isMultiplicative(q.operator1));
    if (secondStepFirst) {
        if (!judge.obeys(q.operator2, second, third)) {
            return false;
        }
        return !judge.judges(q.operator1) ||
               judge.obeys(q.operator1, first, judge.result(q.operator2, second, third));
    }
    if (!judge.obeys(q.operator1, first, second)) {
        return false;
    }
    return !judge.judges(q.operator2) ||
           judge.obeys(q.operator2, judge.result(q.operator1, first, second), third);
}

}  // namespace xiaoxi
