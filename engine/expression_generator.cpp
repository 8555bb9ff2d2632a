/*
 * Builds one arithmetic question from the exercise settings. drawOperators and drawOperands fill a
 * Question with operator signs and operand texts. composeTexts joins them into a display text and
 * an evaluation text with ASCII signs. hideOperand can then turn the display into a
 * fill-in-the-blank. Operators are kept as display signs until composeTexts swaps them. Settings
 * and the random source are held by reference, so every draw advances the caller's random
 * sequence.
 */
#include "engine/expression_generator.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/engine_texts.h"
#include "engine/numbers.h"

namespace xiaoxi {

namespace {

// Both arrays follow the operator index order of the settings' checked sets, so displaySigns[i]
// and evaluationSigns[i] name the same operation.
constexpr std::array<std::string_view, operatorCount> displaySigns = {
    engine_texts::plusSign, engine_texts::minusSign, engine_texts::timesSign,
    engine_texts::divideSign};
constexpr std::array<std::string_view, operatorCount> evaluationSigns = {"+", "-", "*", "/"};

constexpr int maximumPercent = 100;
constexpr char openBracket = '(';
constexpr char closeBracket = ')';

// Compares against display signs, as Question holds them; an operator2 left empty outside mixed
// mode counts as not additive.
bool isAdditive(const std::string& sign) {
    return sign == engine_texts::plusSign || sign == engine_texts::minusSign;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched sign
    // is not matched again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Strips one outer pair only, the pair drawOperand puts round a negative operand: "(-3)" gives
// "-3".
std::string withoutBrackets(const std::string& operand) {
    if (operand.size() >= 2 && operand.front() == openBracket && operand.back() == closeBracket) {
        return operand.substr(1, operand.size() - 2);
    }
    return operand;
}

}  // namespace

std::string ExpressionGenerator::drawOperator(int set) {
    // Redraws until a checked operator comes up, so each checked one is equally likely.
    for (;;) {
        const int i = random_.randomInt(0, operatorCount - 1);
        if (settings_.isOperatorChecked(set, i)) {
            return std::string(displaySigns[i]);
        }
    }
}

bool ExpressionGenerator::drawOperators(Question& question) {
    // An empty set would make the draw below wait for ever.
    if (!anyOperatorChecked(settings_, 1)) {
        return false;
    }
    question.operator1 = drawOperator(1);
    // Outside mixed mode operator2 is not touched, and composeTexts does not read it.
    if (settings_.isOn(Switch::MixedMode)) {
        if (!anyOperatorChecked(settings_, 2)) {
            return false;
        }
        question.operator2 = drawOperator(2);
    }
    return true;
}

std::optional<std::string> ExpressionGenerator::drawOperand(int range) {
    const std::optional<ScaledNumber> drawn =
        random_.randomInRange(minimumOf(settings_, range), maximumOf(settings_, range));
    if (!drawn) {
        return std::nullopt;
    }
    // Brackets keep a minus from standing right before a negative: operand 2 drawn as -2 reads
    // 5-(-2), whereas the evaluator's takeSign refuses 5--2.
    const std::string text = formatScaled(*drawn);
    // Only operands after the first stand in brackets when negative.
    return range > 1 && drawn->units < 0 ? openBracket + text + closeBracket : text;
}

bool ExpressionGenerator::drawOperands(Question& question) {
    std::optional<std::string> first = drawOperand(1);
    // Both operands are drawn before either is checked, so a failing first bound still uses a draw
    // for the second.
    std::optional<std::string> second = drawOperand(2);
    if (!first || !second) {
        return false;
    }
    question.operand1 = std::move(*first);
    question.operand2 = std::move(*second);
    if (!settings_.isOn(Switch::MixedMode)) {
        return true;
    }
    std::optional<std::string> third = drawOperand(3);
    if (!third) {
        return false;
    }
    question.operand3 = std::move(*third);
    // drawBrackets reads operator1 and operator2, so drawOperators must have run first.
    drawBrackets(question);
    return true;
}

void ExpressionGenerator::drawBrackets(Question& question) {
    const int draw = random_.randomInt(0, maximumPercent);
    const int percent = settings_.bracketPercent();
    // The percent == 0 test is needed because a draw of 0 does not exceed a percent of 0.
    if (draw > percent || percent == 0) {
        return;
    }
    const bool firstAdditive = isAdditive(question.operator1);
    const bool secondAdditive = isAdditive(question.operator2);
    if (firstAdditive == secondAdditive) {
        return;
    }
    // An additive first operator brackets the first two operands, "(a+b)×c"; an additive second
    // one brackets the last two, "a×(b+c)".
    if (firstAdditive) {
        question.open1.assign(1, openBracket);
        question.close1.assign(1, closeBracket);
    } else {
        question.open2.assign(1, openBracket);
        question.close2.assign(1, closeBracket);
    }
}

void ExpressionGenerator::composeTexts(Question& question) const {
    const Question& q = question;
    if (settings_.isOn(Switch::MixedMode)) {
        // The bracket fields are empty unless drawBrackets set them, so this gives a+b×c, (a+b)×c
        // or a×(b+c).
        question.displayText = q.open1 + q.operand1 + q.operator1 + q.open2 + q.operand2 +
                               q.close1 + q.operator2 + q.operand3 + q.close2;
    } else {
        question.displayText = q.operand1 + q.operator1 + q.operand2;
    }
    question.evaluationText = question.displayText;
    // The evaluator reads only ASCII signs, so each display sign is swapped for its counterpart.
    for (int i = 0; i < operatorCount; ++i) {
        replaceAll(question.evaluationText, displaySigns[i], evaluationSigns[i]);
    }
}

int ExpressionGenerator::operandCount() const {
    return settings_.isOn(Switch::MixedMode) ? 3 : 2;
}

std::string ExpressionGenerator::evaluationTextWith(const Question& question, int operand,
                                                    const std::string& replacement) const {
    // Works on a copy, so the question's own operands and texts stay as they were.
    Question changed = question;
    (operand == 1   ? changed.operand1
     : operand == 2 ? changed.operand2
                    : changed.operand3) = replacement;
    composeTexts(changed);
    return changed.evaluationText;
}

std::string ExpressionGenerator::bareOperand(const Question& question, int operand) {
    return withoutBrackets(operand == 1   ? question.operand1
                           : operand == 2 ? question.operand2
                                          : question.operand3);
}

void ExpressionGenerator::hideOperand(Question& question, const HideableOperands& hideable) {
    const int count = operandCount();
    const int drawn = random_.randomInt(1, count);
    int hidden = 0;
    // Walks on from the drawn operand, wrapping round: with three operands and 3 drawn, the
    // candidates are 3, 1, then 2.
    for (int offset = 0; offset < count && hidden == 0; ++offset) {
        const int candidate = (drawn - 1 + offset) % count + 1;
        if (hideable[candidate]) {
            hidden = candidate;
        }
    }
    if (hidden == 0) {
        return;
    }

    // The answer is read from expectedText here, before that field is overwritten with the hidden
    // operand.
    const std::string answer = engine_texts::equalsSign + question.expectedText;
    const std::string blank = engine_texts::blankMark;
    const Question& q = question;
    std::string shown;
    if (count == 3) {
        const std::string& first = hidden == 1 ? blank : q.operand1;
        const std::string& second = hidden == 2 ? blank : q.operand2;
        const std::string& third = hidden == 3 ? blank : q.operand3;
        shown = q.open1 + first + q.operator1 + q.open2 + second + q.close1 + q.operator2 + third +
                q.close2 + answer;
    } else {
        shown = hidden == 1 ? blank + q.operator1 + q.operand2 + answer
                            : q.operand1 + q.operator1 + blank + answer;
    }

    question.displayText = shown;
    // The blank replaces the operand text along with any brackets, but the expected answer is the
    // bare number, so a hidden "(-2)" expects "-2".
    question.expectedText = bareOperand(question, hidden);
    question.blank = hidden;
}

}  // namespace xiaoxi
