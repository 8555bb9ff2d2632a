// Draws the operators and operands of a question within the settings, places
// brackets in mixed mode and composes the question's texts.
#pragma once

#include "engine/exercise_settings.h"
#include "engine/question.h"
#include "engine/random_generator.h"

namespace xiaoxi {

class ExpressionGenerator {
public:
    ExpressionGenerator(const ExerciseSettings& settings, RandomGenerator& random)
        : settings_(settings), random_(random) {}

    // False when an operator set that is needed has nothing checked.
    bool drawOperators(Question& question);

    // Once per attempt; brackets set by an earlier attempt of the question stay.
    void drawOperands(Question& question);

    void composeTexts(Question& question) const;

    // Fill-in-the-blank: hides one operand, which becomes the expected answer.
    void hideOperand(Question& question);

private:
    std::string drawOperator(int set);
    std::string drawOperand(int range);
    void drawBrackets(Question& question);

    const ExerciseSettings& settings_;
    RandomGenerator& random_;
};

}  // namespace xiaoxi
