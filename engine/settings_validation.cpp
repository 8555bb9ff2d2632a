#include "engine/settings_validation.h"

#include <cmath>

#include "engine/answer_range.h"
#include "engine/engine_texts.h"
#include "engine/numbers.h"

namespace xiaoxi {

namespace {

constexpr int divideIndex = 3;

// Operands are drawn from bounds of at most this size; a teacher never needs more.
constexpr double largestBound = 2147483647.0;

// Each bound is parsed afresh whenever a check reads it.
template <typename Test>
bool anyBound(const ExerciseSettings& settings, Test test) {
    for (int range = 1; range <= rangeCount; ++range) {
        if (test(minimumOf(settings, range))) {
            return true;
        }
    }
    for (int range = 1; range <= rangeCount; ++range) {
        if (test(maximumOf(settings, range))) {
            return true;
        }
    }
    return false;
}

// A divisor range with a bound of zero; a range that merely spans zero passes.
bool divisorMayBeZero(const ExerciseSettings& settings, int set, int divisorRange) {
    return settings.isOperatorChecked(set, divideIndex) &&
           isZero(minimumOf(settings, divisorRange) * maximumOf(settings, divisorRange));
}

// The finer rules' checks, after every check of the designed controls.
std::optional<std::string> validateRules(const QuestionRules& rules) {
    const AnswerBound minimum = readAnswerBound(rules.answerMinimumText);
    if (minimum.status == BoundStatus::NotANumber) {
        return engine_texts::answerMinimumNotANumber;
    }
    const AnswerBound maximum = readAnswerBound(rules.answerMaximumText);
    if (maximum.status == BoundStatus::NotANumber) {
        return engine_texts::answerMaximumNotANumber;
    }
    if (minimum.status == BoundStatus::Limit && maximum.status == BoundStatus::Limit &&
        maximum.limit < minimum.limit) {
        return engine_texts::answerMaximumBelowMinimum;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> validateSettings(const ExerciseSettings& settings) {
    for (int range = 1; range <= rangeCount; ++range) {
        if (exceeds(minimumOf(settings, range), maximumOf(settings, range))) {
            return engine_texts::maximumBelowMinimum;
        }
    }

    const bool mixed = settings.isOn(Switch::MixedMode);
    if (!anyOperatorChecked(settings, 1) || (mixed && !anyOperatorChecked(settings, 2))) {
        return engine_texts::noOperatorChosen;
    }

    if (divisorMayBeZero(settings, 1, 2) || (mixed && divisorMayBeZero(settings, 2, 3))) {
        return engine_texts::divisorMayBeZero;
    }

    if (settings.isOn(Switch::PositiveOnly) && anyBound(settings, isNegative)) {
        return engine_texts::negativeBoundWithPositiveAnswers;
    }

    if (settings.isOn(Switch::IntegerOnly) &&
        anyBound(settings, [](double bound) { return !isWhole(bound); })) {
        return engine_texts::decimalBoundWithWholeAnswers;
    }

    if (anyBound(settings, [](double bound) { return !(std::fabs(bound) <= largestBound); })) {
        return engine_texts::boundTooLarge;
    }

    return validateRules(settings.questionRules());
}

}  // namespace xiaoxi
