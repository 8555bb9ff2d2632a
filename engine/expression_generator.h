// Draws the operators and operands of a question within the settings, places
// brackets in mixed mode and composes the question's texts.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/exercise_settings.h"
#include "engine/question.h"
#include "engine/random_generator.h"

namespace xiaoxi {

// Which operands (1 to 3) a blank may replace; index 0 is unused.
using HideableOperands = std::array<bool, 4>;

class ExpressionGenerator {
public:
    ExpressionGenerator(const ExerciseSettings& settings, RandomGenerator& random)
        : settings_(settings), random_(random) {}

    // False when an operator set that is needed has nothing checked.
    bool drawOperators(Question& question);

    // Once per attempt; brackets set by an earlier attempt of the question stay.
    // False when a bound is not a number that can be drawn from.
    bool drawOperands(Question& question);

    void composeTexts(Question& question) const;

    // The operands a question of the current mode has: 2, or 3 in mixed mode.
    int operandCount() const;

    // The evaluation text with one operand (1 to 3) replaced by an expression.
    std::string evaluationTextWith(const Question& question, int operand,
                                   const std::string& replacement) const;

    // The operand's number without the brackets of a negative one.
    static std::string bareOperand(const Question& question, int operand);

    // Fill-in-the-blank: draws which operand to hide; hides it, or else the
    // next one that may be hidden, and the hidden number becomes the expected
    // answer. When none may be hidden the question stays whole.
    void hideOperand(Question& question, const HideableOperands& hideable);

private:
    std::string drawOperator(int set);
    std::optional<std::string> drawOperand(int range);
    void drawBrackets(Question& question);

    const ExerciseSettings& settings_;
    RandomGenerator& random_;
};

}  // namespace xiaoxi
