#include "engine/question_maker.h"

#include <chrono>
#include <optional>

#include "engine/blank_rule.h"
#include "engine/expression_generator.h"

namespace xiaoxi {

namespace {

// Settings that allow no question (only ÷ over 2..2 and 3..3 with whole answers,
// say) must not freeze the window: give up after this many attempts or this long.
constexpr long maxAttempts = 200000;
constexpr auto maxSearchTime = std::chrono::milliseconds(150);
constexpr long attemptsPerClockCheck = 256;

}  // namespace

bool QuestionMaker::answerAllowed(const DecimalNumber& answer) const {
    if (settings_.isOn(Switch::PositiveOnly) && answer.units.sign() < 0) {
        return false;
    }
    return !(settings_.isOn(Switch::IntegerOnly) && !isWholeNumber(answer));
}

MakeOutcome QuestionMaker::makeQuestion(Question& current, bool allowBlank) const {
    Question made = current;
    made.open1.clear();
    made.close1.clear();
    made.open2.clear();
    made.close2.clear();
    made.blank = 0;

    ExpressionGenerator generator(settings_, random_);
    if (!generator.drawOperators(made)) {
        return MakeOutcome::NoQuestionPossible;
    }

    const auto started = std::chrono::steady_clock::now();
    std::optional<ExactNumber> value;
    DecimalNumber rounded;
    for (long attempt = 1;; ++attempt) {
        if (attempt > maxAttempts || (attempt % attemptsPerClockCheck == 0 &&
                                      std::chrono::steady_clock::now() - started > maxSearchTime)) {
            return MakeOutcome::NoQuestionPossible;
        }
        if (!generator.drawOperands(made)) {
            return MakeOutcome::NoQuestionPossible;
        }
        generator.composeTexts(made);
        value = evaluator_.evaluate(made.evaluationText);
        if (!value) {
            continue;
        }
        rounded = roundTo(*value, decimalPlacesOf(settings_));
        if (answerAllowed(rounded)) {
            break;
        }
    }

    made.expectedText = decimalText(rounded);
    if (allowBlank && settings_.isOn(Switch::FillInBlank)) {
        generator.hideOperand(made, hideableOperands(made, *value, rounded, generator, evaluator_));
    }
    made.heldAnswer = cipher_.apply(made.expectedText);
    current = std::move(made);
    return MakeOutcome::Made;
}

}  // namespace xiaoxi
