#include "engine/question_maker.h"

#include <chrono>

#include "engine/expression_generator.h"
#include "engine/numbers.h"

namespace xiaoxi {

namespace {

// Settings that allow no question (only ÷ over 2..2 and 3..3 with whole answers,
// say) must not freeze the window: give up after this many attempts or this long.
constexpr long maxAttempts = 200000;
constexpr auto maxSearchTime = std::chrono::milliseconds(150);
constexpr long attemptsPerClockCheck = 256;

}  // namespace

bool QuestionMaker::answerAllowed(double answer) const {
    if (settings_.isOn(Switch::PositiveOnly) && isNegative(answer)) {
        return false;
    }
    return !(settings_.isOn(Switch::IntegerOnly) && !isWhole(answer));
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
    for (long attempt = 1;; ++attempt) {
        if (attempt > maxAttempts || (attempt % attemptsPerClockCheck == 0 &&
                                      std::chrono::steady_clock::now() - started > maxSearchTime)) {
            return MakeOutcome::NoQuestionPossible;
        }
        generator.drawOperands(made);
        generator.composeTexts(made);
        const std::string result = evaluator_.evaluate(made.evaluationText);
        if (result.empty()) {
            continue;
        }
        made.expectedAnswer = roundTo(parseNumber(result), decimalPlacesOf(settings_));
        if (answerAllowed(made.expectedAnswer)) {
            break;
        }
    }

    if (allowBlank && settings_.isOn(Switch::FillInBlank)) {
        generator.hideOperand(made);
    }
    made.heldAnswer = cipher_.apply(formatNumber(made.expectedAnswer));
    current = std::move(made);
    return MakeOutcome::Made;
}

}  // namespace xiaoxi
