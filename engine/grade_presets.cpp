/*
 * Holds the built-in grade presets and turns one into a readable multi-line description.
 * makePresets lists them, and gradePresets builds that list once and keeps it for the life of the
 * program. describePreset assembles a description from small helpers, each of which makes one
 * labelled line from the engine texts. Ranges, answer bounds and decimal places are kept as text,
 * so the description shows them exactly as written.
 */
#include "engine/grade_presets.h"

#include <string_view>

#include "engine/engine_texts.h"

namespace xiaoxi {

namespace {

using OperatorSet = std::array<bool, operatorCount>;

// Each set is indexed plus, minus, times, divide, the order of operatorSigns below.
constexpr OperatorSet plusOnly = {true, false, false, false};
constexpr OperatorSet minusOnly = {false, true, false, false};
constexpr OperatorSet plusAndMinus = {true, true, false, false};
constexpr OperatorSet timesOnly = {false, false, true, false};
constexpr OperatorSet divideOnly = {false, false, false, true};
constexpr OperatorSet timesAndDivide = {false, false, true, true};

// bracketsLine treats this value and anything above it as brackets in every question.
constexpr int everyQuestion = 100;

// Ranges of presets without mixed mode repeat operand 2's range as operand 3's,
// so that turning mixed mode on afterwards still draws sensible numbers.
std::vector<GradePreset> makePresets() {
    // Fields a preset does not name keep the member defaults of GradePreset and QuestionRules. The
    // ranges can reach past the answer bounds: the uncarried addition ranges allow 19+9=28 against
    // a maximum of 20, and the mixed preset's allow (20+20)×9=360 against 100. In the mixed preset
    // the first operator is always additive and the second multiplicative, so drawBrackets always
    // finds the kinds differ.
    return {
        {
            .name = "10以内加减法",
            .summary = "10以内的加法和减法，得数也在10以内。",
            .ranges = {{{"0", "10"}, {"0", "10"}, {"0", "10"}}},
            .operators = {plusAndMinus, plusAndMinus},
            .decimalPlaces = "0",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.answerMinimumText = "0", .answerMaximumText = "10", .noRepeats = true},
        },
        {
            // 十几加几 without carrying; sums within 10 belong to the unit before.
            .name = "20以内不进位加法",
            .summary = "十几加一位数，个位相加不满十，和不超过20。",
            .ranges = {{{"10", "19"}, {"1", "9"}, {"1", "9"}}},
            .operators = {plusOnly, plusOnly},
            .decimalPlaces = "0",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.answerMinimumText = "0",
                      .answerMaximumText = "20",
                      .noRepeats = true,
                      .carry = ColumnRule::Forbidden},
        },
        {
            // 9、8、7…加几 as the unit teaches it: sums from 11 to 18; the tens
            // themselves (1＋9, 5＋5) belong to the unit before.
            .name = "20以内进位加法",
            .summary = "两个一位数相加，每题都要进位，和是11到18。",
            .ranges = {{{"2", "9"}, {"2", "9"}, {"2", "9"}}},
            .operators = {plusOnly, plusOnly},
            .decimalPlaces = "0",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.answerMinimumText = "11",
                      .answerMaximumText = "18",
                      .noRepeats = true,
                      .carry = ColumnRule::Required},
        },
        {
            // 十几减9、8…2 as the unit teaches it.
            .name = "20以内退位减法",
            .summary = "十几减一位数，每题都要退位，得数不是负数。",
            .ranges = {{{"11", "18"}, {"2", "9"}, {"2", "9"}}},
            .operators = {minusOnly, minusOnly},
            .decimalPlaces = "0",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.noRepeats = true, .borrow = ColumnRule::Required},
        },
        {
            .name = "100以内加减法",
            .summary = "100以内的加法和减法，得数也在100以内。",
            .ranges = {{{"0", "100"}, {"0", "100"}, {"0", "100"}}},
            .operators = {plusAndMinus, plusAndMinus},
            .decimalPlaces = "0",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.answerMinimumText = "0", .answerMaximumText = "100", .noRepeats = true},
        },
        {
            .name = "表内乘法",
            .summary = "乘法口诀里的乘法，两个数都是1到9。",
            .ranges = {{{"1", "9"}, {"1", "9"}, {"1", "9"}}},
            .operators = {timesOnly, timesOnly},
            .decimalPlaces = "0",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.noRepeats = true},
        },
        {
            // Whole quotients from 1 to 9 by divisors from 1 to 9 are exactly the
            // times table read backwards. Two decimals keep every other quotient
            // (a ninth at least from a whole number) from rounding to a whole one.
            .name = "表内除法",
            .summary = "用乘法口诀求商的除法，除数和商都是1到9，没有余数。",
            .ranges = {{{"1", "81"}, {"1", "9"}, {"1", "9"}}},
            .operators = {divideOnly, divideOnly},
            .decimalPlaces = "2",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.answerMinimumText = "1", .answerMaximumText = "9", .noRepeats = true},
        },
        {
            .name = "两位数乘一位数",
            .summary = "一个两位数乘一个一位数。",
            .ranges = {{{"10", "99"}, {"2", "9"}, {"2", "9"}}},
            .operators = {timesOnly, timesOnly},
            .decimalPlaces = "0",
            .positiveOnly = true,
            .integerOnly = true,
            .rules = {.noRepeats = true},
        },
        {
            // Both numbers with whole parts too, so that 3.6＋2.5 and carrying
            // across the point come; a drawn 3.0 is written 3 now and then.
            .name = "一位小数加减法",
            .summary = "一位小数的加法和减法，得数不是负数。",
            .ranges = {{{"0.1", "9.9"}, {"0.1", "9.9"}, {"0.1", "9.9"}}},
            .operators = {plusAndMinus, plusAndMinus},
            .decimalPlaces = "1",
            .positiveOnly = true,
            .rules = {.noRepeats = true},
        },
        {
            // A ＋ or － first and a × or ÷ second always take brackets.
            .name = "三个数的混合运算（带括号）",
            .summary = "先算括号里的加减，再乘或除，得数是100以内的整数。",
            .ranges = {{{"1", "20"}, {"1", "20"}, {"2", "9"}}},
            .operators = {plusAndMinus, timesAndDivide},
            .decimalPlaces = "2",
            .positiveOnly = true,
            .integerOnly = true,
            .mixedMode = true,
            .bracketPercent = everyQuestion,
            .rules = {.answerMinimumText = "0", .answerMaximumText = "100", .noRepeats = true},
        },
    };
}

namespace texts = engine_texts::preset;

// Indexed by operand, so describePreset can take the first two names or all rangeCount of them.
constexpr std::array<std::string_view, rangeCount> operandNames = {
    texts::firstOperand, texts::secondOperand, texts::thirdOperand};
constexpr std::array<std::string_view, operatorCount> operatorSigns = {
    engine_texts::plusSign, engine_texts::minusSign, engine_texts::timesSign,
    engine_texts::divideSign};

// Gives label, label mark, value; name, summary and the fixed notes are added without it.
std::string line(std::string_view label, const std::string& value) {
    return std::string(label) + texts::labelMark + value;
}

// Lists the checked signs in index order, separated by single spaces, so plusAndMinus gives the
// plus sign, a space and the minus sign.
std::string operatorList(const OperatorSet& set) {
    std::string list;
    for (int i = 0; i < operatorCount; ++i) {
        if (set[i]) {
            list += list.empty() ? "" : " ";
            list += operatorSigns[i];
        }
    }
    return list;
}

std::string rangeText(const std::string& low, const std::string& high) {
    return low + texts::rangeMark + high;
}

std::string answerLine(const GradePreset& preset) {
    // Starts from the answer range, which may be empty; add puts the list mark only between parts,
    // so with no range the line begins with the next part.
    std::string parts = answerRangeText(preset.rules);
    const auto add = [&parts](const std::string& part) {
        parts += parts.empty() ? "" : texts::listMark;
        parts += part;
    };
    if (preset.integerOnly) {
        add(texts::wholeAnswers);
    }
    // The decimal-places part is always present, for example "2" for the table division preset.
    add(texts::decimalsBefore + preset.decimalPlaces + texts::decimalsAfter);
    if (preset.positiveOnly) {
        add(texts::notNegative);
    }
    return line(texts::answer, parts);
}

std::string bracketsLine(int percent) {
    // At 100 or above the every-question text is shown. Below that the percent is written as a
    // number, so 30 gives bracketsShareBefore, "30", bracketsShareAfter.
    if (percent >= everyQuestion) {
        return line(texts::brackets, texts::bracketsEveryQuestion);
    }
    return line(texts::brackets,
                texts::bracketsShareBefore + std::to_string(percent) + texts::bracketsShareAfter);
}

// What applying the preset turns off, so that nothing changes unseen.
std::string turnedOffLine(const GradePreset& preset) {
    std::string off;
    // Each of the two settings checked here that the preset leaves off is named, and the names are
    // joined by the list mark.
    if (!preset.mixedMode) {
        off += texts::noMixedMode;
    }
    if (!preset.fillInBlank) {
        off += off.empty() ? "" : texts::listMark;
        off += texts::noBlanks;
    }
    // An empty result tells describePreset to add no line, as for a preset that turns on both
    // mixed mode and blanks.
    return off.empty() ? off : line(texts::alsoTurnedOff, off);
}

std::string columnRuleLine(ColumnRule rule, const char* label, const char* required,
                           const char* forbidden) {
    // Callers skip ColumnRule::Any, so any value other than Required is shown with the forbidden
    // text.
    return line(label, rule == ColumnRule::Required ? required : forbidden);
}

}  // namespace

std::string answerRangeText(const QuestionRules& rules) {
    const std::string& low = rules.answerMinimumText;
    const std::string& high = rules.answerMaximumText;
    // Both bounds give low, range mark, high, for example 1 and 9 for table division. One bound
    // alone gives the at-least or at-most text, and neither gives an empty string.
    if (!low.empty() && !high.empty()) {
        return rangeText(low, high);
    }
    if (!low.empty()) {
        return texts::atLeast + low;
    }
    return high.empty() ? std::string() : texts::atMost + high;
}

const std::vector<GradePreset>& gradePresets() {
    // A function-local static is built on the first call and initialized only once, even across
    // threads. The returned reference stays valid for the rest of the program.
    static const std::vector<GradePreset> presets = makePresets();
    return presets;
}

std::string describePreset(const GradePreset& preset) {
    std::vector<std::string> lines = {preset.name, preset.summary};
    // Outside mixed mode only two operands are described, though every preset holds a third range.
    const int operands = preset.mixedMode ? rangeCount : 2;
    for (int i = 0; i < operands; ++i) {
        lines.push_back(
            line(operandNames[i], rangeText(preset.ranges[i].minimum, preset.ranges[i].maximum)));
    }
    // Mixed mode shows one operator set per position, and the brackets line only when the percent
    // is above zero.
    if (preset.mixedMode) {
        lines.push_back(line(texts::firstOperators, operatorList(preset.operators[0])));
        lines.push_back(line(texts::secondOperators, operatorList(preset.operators[1])));
        if (preset.bracketPercent > 0) {
            lines.push_back(bracketsLine(preset.bracketPercent));
        }
    } else {
        lines.push_back(line(texts::operators, operatorList(preset.operators[0])));
    }
    lines.push_back(answerLine(preset));
    // Carry and borrow lines appear only for a rule other than Any.
    if (preset.rules.carry != ColumnRule::Any) {
        lines.push_back(columnRuleLine(preset.rules.carry, texts::carry, texts::carryRequired,
                                       texts::carryForbidden));
    }
    if (preset.rules.borrow != ColumnRule::Any) {
        lines.push_back(columnRuleLine(preset.rules.borrow, texts::borrow, texts::borrowRequired,
                                       texts::borrowForbidden));
    }
    if (preset.fillInBlank) {
        lines.push_back(texts::blanksAfterRightAnswers);
    }
    if (preset.rules.noRepeats) {
        lines.push_back(texts::noRepeatsUntilUsedUp);
    }
    if (std::string off = turnedOffLine(preset); !off.empty()) {
        lines.push_back(std::move(off));
    }
    std::string description;
    // Lines are joined with "\n" between them and none at the end.
    for (const std::string& each : lines) {
        description += description.empty() ? "" : "\n";
        description += each;
    }
    return description;
}

}  // namespace xiaoxi
