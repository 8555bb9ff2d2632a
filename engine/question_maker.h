// Makes a finished question: draws it, evaluates it, rounds the answer, draws
// again until the answer switches and the finer rules hold, and holds the
// answer enciphered.
#pragma once

#include "engine/answer_cipher.h"
#include "engine/answer_range.h"
#include "engine/asked_questions.h"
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
    // 不出重复的题: the settings give questions, but every one found had been
    // asked in this run; the current question is left exactly as it was.
    AllQuestionsAsked,
};

class QuestionMaker {
public:
    QuestionMaker(const ExerciseSettings& settings, RandomGenerator& random)
        : settings_(settings), random_(random) {}

    // allowBlank is false for the first question of a run, true after an answer.
    // Without a run's asked questions 不出重复的题 has nothing to keep, and
    // every other rule still holds.
    MakeOutcome makeQuestion(Question& current, bool allowBlank) const;

    // As above; with 不出重复的题 on, never a question already in asked, and the
    // question made is added to it. With the rule off asked is left alone.
    MakeOutcome makeQuestion(Question& current, bool allowBlank, AskedQuestions& asked) const;

private:
    MakeOutcome make(Question& current, bool allowBlank, AskedQuestions* asked) const;

    // The answer switches judge the answer as rounded, as the learner sees it.
    bool answerAllowed(const DecimalNumber& answer) const;

    const ExerciseSettings& settings_;
    RandomGenerator& random_;
    ExpressionEvaluator evaluator_;
    AnswerCipher cipher_;
};

}  // namespace xiaoxi
