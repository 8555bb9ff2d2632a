// Makes a finished question: draws it, evaluates it, rounds the answer, draws
// again until the answer switches hold, and holds the answer enciphered.
#pragma once

#include "engine/answer_cipher.h"
#include "engine/exact_number.h"
#include "engine/exercise_settings.h"
#include "engine/expression_evaluator.h"
#include "engine/question.h"
#include "engine/random_generator.h"

namespace xiaoxi {

enum class MakeOutcome {
    Made,
    // No acceptable question was found within the attempt budget; the current
    // question is left exactly as it was.
    NoQuestionPossible,
};

class QuestionMaker {
public:
    QuestionMaker(const ExerciseSettings& settings, RandomGenerator& random)
        : settings_(settings), random_(random) {}

    // allowBlank is false for the first question of a run, true after an answer.
    MakeOutcome makeQuestion(Question& current, bool allowBlank) const;

private:
    // The answer switches judge the answer as rounded, as the learner sees it.
    bool answerAllowed(const DecimalNumber& answer) const;

    const ExerciseSettings& settings_;
    RandomGenerator& random_;
    ExpressionEvaluator evaluator_;
    AnswerCipher cipher_;
};

}  // namespace xiaoxi
