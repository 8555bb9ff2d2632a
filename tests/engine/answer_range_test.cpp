/*
 * Checks how typed answer bounds are read and how the question maker applies them. Bound texts are
 * parsed into a status and an exact limit, with full-width digits and ideographic spaces accepted.
 * Then answers of made questions are evaluated exactly and compared against the bounds, including
 * rounded answers and fill-in-the-blank questions. Bounds that cannot be met make the maker give
 * up without touching the question.
 */
#include "engine/answer_range.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/expression_evaluator.h"
#include "engine/question_maker.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

// Blank text means no limit. A sign, a leading or trailing point, leading zeros and full-width
// forms are all accepted. Exponents, trailing non-digit text, inner spaces, a second point and
// doubled signs are refused. Values beyond 64 bits stay exact.
TEST(AnswerRange, BoundTextsAreReadExactly) {
    struct Case {
        const char* text;
        BoundStatus status;
        ExactNumber limit;
    };
    const Case cases[] = {
        {"", BoundStatus::NoLimit, 0},
        {"   ", BoundStatus::NoLimit, 0},
        {"10", BoundStatus::Limit, 10},
        {" 7 ", BoundStatus::Limit, 7},
        {"-2.5", BoundStatus::Limit, ExactNumber(-5, 2)},
        {"+3", BoundStatus::Limit, 3},
        {"0.1", BoundStatus::Limit, ExactNumber(1, 10)},
        {".5", BoundStatus::Limit, ExactNumber(1, 2)},
        {"12.", BoundStatus::Limit, 12},
        {"007", BoundStatus::Limit, 7},
        {"１００", BoundStatus::Limit, 100},
        {"－０．２５", BoundStatus::Limit, ExactNumber(-1, 4)},
        {"\u3000２０\u3000", BoundStatus::Limit, 20},
        {"123456789012345678901234567890", BoundStatus::Limit,
         ExactNumber(ExactInteger("123456789012345678901234567890"))},
        {"abc", BoundStatus::NotANumber, 0},
        {"1e2", BoundStatus::NotANumber, 0},
        {"5元", BoundStatus::NotANumber, 0},
        {"1.2.3", BoundStatus::NotANumber, 0},
        {"1 2", BoundStatus::NotANumber, 0},
        {".", BoundStatus::NotANumber, 0},
        {"-", BoundStatus::NotANumber, 0},
        {"--1", BoundStatus::NotANumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AnswerBound bound = readAnswerBound(c.text);
        EXPECT_EQ(bound.status, c.status);
        if (c.status == BoundStatus::Limit) {
            // The limit is compared only on Limit rows. The 0 on the other rows is a filler that
            // is never checked.
            EXPECT_EQ(bound.limit, c.limit);
        }
    }
}

TEST(AnswerRange, NoMadeAnswerLiesOutside) {
    struct Case {
        const char* name;
        const char* low;
        const char* high;
        const char* operands;  // the low bound of both ranges; the high one is 99
        ExactNumber least;
        ExactNumber most;
    };
    // Operands lie in -99..99, so any sum or difference lies in -198..198. A limit of 1000
    // therefore stands for an open side without rejecting anything the maker could produce.
    const ExactNumber noBound = 1000;
    const Case cases[] = {
        {"0 to 100", "0", "100", "1", 0, 100},
        {"only a minimum", "150", "", "-99", 150, noBound},
        {"only a maximum", "", "-50", "-99", -noBound, -50},
        {"negative to positive", "-5", "5", "-99", -5, 5},
        {"tight", "42", "42", "1", 42, 42},
    };
    const ExpressionEvaluator evaluator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        // With operators 2 and 3 of the first row off, only the remaining operators are drawn. The
        // loop below counts how many questions are sums.
        settings.operators[0][2] = false;
        settings.operators[0][3] = false;
        settings.range(1, c.operands, "99");
        settings.range(2, c.operands, "99");
        settings.rules.answerMinimumText = c.low;
        settings.rules.answerMaximumText = c.high;
        RandomGenerator random(99);
        QuestionMaker maker(settings, random);
        Question question;
        int sums = 0;
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
            const std::optional<ExactNumber> answer = evaluator.evaluate(question.expectedText);
            ASSERT_TRUE(answer.has_value());
            ASSERT_TRUE(*answer >= c.least && *answer <= c.most)
                << question.displayText << "＝" << question.expectedText;
            // The text used for evaluation must give the same exact value as the expected answer
            // text, so both are checked against one value.
            ASSERT_EQ(evaluator.evaluate(question.evaluationText), answer);
            sums += question.operator1 == "＋" ? 1 : 0;
        }
        // Requiring 200 to 800 sums out of 1000 shows the range filter leaves both operators in
        // use. It must not squeeze every question into one operator.
        EXPECT_GT(sums, 200);
        EXPECT_LT(sums, 800);
    }
}

// One question only is possible; the range takes it or leaves it.
TEST(AnswerRange, TheRoundedAnswerIsJudgedExactly) {
    struct Case {
        const char* name;
        int operatorIndex;
        const char* first;
        const char* second;
        const char* decimals;
        const char* low;
        const char* high;
        bool made;
    };
    const Case cases[] = {
        // 1.75 is shown as 2.
        {"rounded up into the range", 3, "7", "4", "0", "2", "", true},
        // 1.25 is shown as 1.
        {"rounded down out of the range", 3, "5", "4", "0", "1.2", "", false},
        // As doubles 0.1 + 0.2 would be above 0.3.
        {"no binary fractions", 0, "0.1", "0.2", "2", "", "0.3", true},
        {"just above", 0, "0.1", "0.2", "2", "", "0.29", false},
        {"bound with more decimals than the answer", 0, "0.1", "0.2", "2", "0.300", "0.3000", true},
        {"negative answer below", 1, "1", "5", "0", "-3", "", false},
        {"negative answer inside", 1, "1", "5", "0", "-4", "-4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        // only() keeps one operator. range(n, x, x) pins each operand to one value, so exactly one
        // question exists and the outcome depends only on the bounds.
        settings.only(1, c.operatorIndex);
        settings.range(1, c.first, c.first);
        settings.range(2, c.second, c.second);
        settings.decimals = c.decimals;
        settings.rules.answerMinimumText = c.low;
        settings.rules.answerMaximumText = c.high;
        RandomGenerator random(1);
        QuestionMaker maker(settings, random);
        Question question;
        // When the single possible question falls outside the bounds, the maker reports
        // NoQuestionPossible rather than bending the range.
        EXPECT_EQ(maker.makeQuestion(question, false),
                  c.made ? MakeOutcome::Made : MakeOutcome::NoQuestionPossible);
    }
}

// In a blank question the bounds apply to the whole sum operand1 + operand2, not to whichever part
// is hidden.
TEST(AnswerRange, FillInTheBlankKeepsTheValueInTheRange) {
    FakeSettings settings;
    settings.only(1, 0);
    settings.range(1, "1", "20");
    settings.range(2, "1", "20");
    settings.on.insert(Switch::FillInBlank);
    settings.rules.answerMinimumText = "10";
    settings.rules.answerMaximumText = "20";
    RandomGenerator random(12);
    QuestionMaker maker(settings, random);
    Question question;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, true), MakeOutcome::Made);
        // std::stoi is enough here: with only the first operator and operands 1..20 the operands
        // are whole numbers.
        const int value = std::stoi(question.operand1) + std::stoi(question.operand2);
        ASSERT_GE(value, 10) << question.displayText;
        ASSERT_LE(value, 20) << question.displayText;
    }
}

TEST(AnswerRange, SettingsThatCannotMeetItGiveUp) {
    // Each pair either cannot be reached under these settings or has a side that reads as
    // NotANumber. Per the first test, "abc" and "1e2" both read that way. An unreadable side makes
    // the maker give up rather than being ignored.
    const std::pair<const char*, const char*> ranges[] = {
        {"1000", "2000"}, {"", "-1"}, {"abc", ""}, {"", "1e2"}};
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(std::string(low) + ".." + high);
        FakeSettings settings;
        settings.operators[0][3] = false;
        settings.on.insert(Switch::PositiveOnly);
        settings.rules.answerMinimumText = low;
        settings.rules.answerMaximumText = high;
        RandomGenerator random(6);
        QuestionMaker maker(settings, random);
        Question question;
        // The preset text proves that a failed call leaves the question as it was.
        question.displayText = "kept";
        EXPECT_EQ(maker.makeQuestion(question, true), MakeOutcome::NoQuestionPossible);
        EXPECT_EQ(question.displayText, "kept");
    }
}

}  // namespace
}  // namespace xiaoxi
