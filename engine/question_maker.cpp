#include "engine/question_maker.h"

#include <chrono>
#include <optional>

#include "engine/blank_rule.h"
#include "engine/column_rules.h"
#include "engine/expression_generator.h"

namespace xiaoxi {

namespace {

// Settings that allow no question (only ÷ over 2..2 and 3..3 with whole answers,
// say) must not freeze the window: give up after this many attempts or this long.
constexpr long maxAttempts = 200000;
constexpr auto maxSearchTime = std::chrono::milliseconds(150);
constexpr long attemptsPerClockCheck = 256;

// 不出重复的题: while n questions have been asked and a new one exists, a
// draw that passes every rule is new with a chance of about 1/(n + 1) or more
// (questions are about equally likely). After this many repeats per asked
// question a new one is missed with a chance near e^-64, so used-up settings
// end the run in milliseconds instead of at the attempt budget.
constexpr long repeatsPerAskedQuestion = 64;
constexpr long leastRepeats = 64;

void clearBracketsAndBlank(Question& question) {
    question.open1.clear();
    question.close1.clear();
    question.open2.clear();
    question.close2.clear();
    question.blank = 0;
}

}  // namespace

bool QuestionMaker::answerAllowed(const DecimalNumber& answer) const {
    if (settings_.isOn(Switch::PositiveOnly) && answer.units.sign() < 0) {
        return false;
    }
    return !settings_.isOn(Switch::IntegerOnly) || isWholeNumber(answer);
}

MakeOutcome QuestionMaker::makeQuestion(Question& current, bool allowBlank) const {
    return make(current, allowBlank, nullptr);
}

MakeOutcome QuestionMaker::makeQuestion(Question& current, bool allowBlank,
                                        AskedQuestions& asked) const {
    return make(current, allowBlank, &asked);
}

MakeOutcome QuestionMaker::make(Question& current, bool allowBlank, AskedQuestions* asked) const {
    Question made = current;
    clearBracketsAndBlank(made);

    const QuestionRules rules = settings_.questionRules();
    const std::optional<AnswerRange> range = AnswerRange::of(rules);
    if (!range) {
        return MakeOutcome::NoQuestionPossible;
    }
    AskedQuestions* const kept = rules.noRepeats ? asked : nullptr;
    const long repeatBudget =
        kept ? leastRepeats + repeatsPerAskedQuestion * static_cast<long>(kept->size()) : 0;
    long repeats = 0;

    ExpressionGenerator generator(settings_, random_);
    if (!generator.drawOperators(made)) {
        return MakeOutcome::NoQuestionPossible;
    }
    const int operandCount = generator.operandCount();
    // The answer switches redraw the operands alone, as they always have; a
    // finer rule redraws the operators too, since one checked operator may
    // never meet it (必须退位 with ＋ checked) while another always does.
    const auto redrawOperators = [&made, &generator] {
        clearBracketsAndBlank(made);
        return generator.drawOperators(made);
    };

    const auto started = std::chrono::steady_clock::now();
    std::optional<ExactNumber> value;
    DecimalNumber rounded;
    for (long attempt = 1;; ++attempt) {
        if (attempt > maxAttempts || (attempt % attemptsPerClockCheck == 0 &&
                                      std::chrono::steady_clock::now() - started > maxSearchTime)) {
            return repeats > 0 ? MakeOutcome::AllQuestionsAsked : MakeOutcome::NoQuestionPossible;
        }
        if (!generator.drawOperands(made)) {
            return MakeOutcome::NoQuestionPossible;
        }
        generator.composeTexts(made);
        // Before the evaluation: most draws the column rules refuse, they
        // refuse on the written numbers alone.
        if (!columnRulesHold(made, operandCount, rules.carry, rules.borrow, evaluator_)) {
            if (!redrawOperators()) {
                return MakeOutcome::NoQuestionPossible;
            }
            continue;
        }
        value = evaluator_.evaluate(made.evaluationText);
        if (!value) {
            continue;
        }
        rounded = roundTo(*value, decimalPlacesOf(settings_));
        if (!answerAllowed(rounded)) {
            continue;
        }
        if (range->isLimited() && !range->contains(rounded)) {
            if (!redrawOperators()) {
                return MakeOutcome::NoQuestionPossible;
            }
            continue;
        }
        if (kept && kept->contains(made.displayText)) {
            if (++repeats >= repeatBudget) {
                return MakeOutcome::AllQuestionsAsked;
            }
            // The new questions left may all have other operators.
            if (!redrawOperators()) {
                return MakeOutcome::NoQuestionPossible;
            }
            continue;
        }
        break;
    }

    if (kept) {
        kept->add(made.displayText);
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
