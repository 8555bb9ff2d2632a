/*
 * Checks that passing an AskedQuestions record makes the maker hand out every possible question
 * once and then report AllQuestionsAsked. The record grows by one per made question and is reset
 * with clear(). Repeats return when the noRepeats rule is off or no record is passed. A question
 * with a blank counts the same as its whole form. Settings with no possible question still give
 * NoQuestionPossible and record nothing.
 */
#include "engine/asked_questions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/question_maker.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

// Sums of 1 to 9 and 1 to 9 up to 10: 45 questions.
FakeSettings fortyFiveSums() {
    FakeSettings settings;
    settings.only(1, 0);
    settings.range(1, "1", "9");
    settings.range(2, "1", "9");
    settings.rules.answerMaximumText = "10";
    settings.rules.noRepeats = true;
    return settings;
}

std::set<std::string> fortyFiveSumTexts() {
    std::set<std::string> texts;
    for (int a = 1; a <= 9; ++a) {
        // The bound a + b <= 10 mirrors the answer maximum. Since a >= 1, b never exceeds 9, so
        // the operand range needs no separate check.
        for (int b = 1; a + b <= 10; ++b) {
            texts.insert(std::to_string(a) + "＋" + std::to_string(b));
        }
    }
    return texts;
}

TEST(NoRepeats, GivesEveryQuestionOnceThenSaysAllWereAsked) {
    const FakeSettings settings = fortyFiveSums();
    // Several seeds show the full set is reached whatever order the draws take.
    for (const std::uint32_t seed : {1u, 2u, 20260101u}) {
        SCOPED_TRACE(seed);
        RandomGenerator random(seed);
        QuestionMaker maker(settings, random);
        AskedQuestions asked;
        Question question;
        std::set<std::string> shown;
        for (int i = 0; i < 45; ++i) {
            ASSERT_EQ(maker.makeQuestion(question, i > 0, asked), MakeOutcome::Made) << i;
            // insert() returning false would mean the same question was shown twice.
            ASSERT_TRUE(shown.insert(question.displayText).second) << question.displayText;
        }
        EXPECT_EQ(shown, fortyFiveSumTexts());
        EXPECT_EQ(asked.size(), 45u);

        const Question last = question;
        // Once all 45 are used, the call fails and leaves the previous question intact, its held
        // answer included.
        EXPECT_EQ(maker.makeQuestion(question, true, asked), MakeOutcome::AllQuestionsAsked);
        EXPECT_EQ(question.displayText, last.displayText);
        EXPECT_EQ(question.heldAnswer, last.heldAnswer);

        // A new run starts with nothing asked.
        asked.clear();
        EXPECT_EQ(maker.makeQuestion(question, false, asked), MakeOutcome::Made);
        EXPECT_EQ(asked.size(), 1u);
    }
}

TEST(NoRepeats, RepeatsComeBackWhenTheRuleIsOffOrNoRunKeepsTheQuestions) {
    struct Case {
        const char* name;
        bool noRepeats;
        bool runKeepsQuestions;
    };
    // In both cases repeats are allowed. With the rule off nothing is recorded, and without a
    // record nothing can be. So after 1000 draws all 45 texts appear and the record stays empty.
    const Case cases[] = {
        {"rule off", false, true},
        {"no asked questions given", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings = fortyFiveSums();
        settings.rules.noRepeats = c.noRepeats;
        RandomGenerator random(8);
        QuestionMaker maker(settings, random);
        AskedQuestions asked;
        Question question;
        std::set<std::string> shown;
        for (int i = 0; i < 1000; ++i) {
            const MakeOutcome outcome = c.runKeepsQuestions
                                            ? maker.makeQuestion(question, true, asked)
                                            : maker.makeQuestion(question, true);
            ASSERT_EQ(outcome, MakeOutcome::Made);
            shown.insert(question.displayText);
        }
        EXPECT_EQ(shown, fortyFiveSumTexts());
        EXPECT_EQ(asked.size(), 0u);
    }
}

// When every question of one operator has been asked, the others still come.
TEST(NoRepeats, QuestionsOfEveryOperatorAreUsedUp) {
    // With operators 2 and 3 off and PositiveOnly on, the pool is 9 sums plus 6 differences, 15 in
    // all. The set is built below.
    FakeSettings settings;
    settings.operators[0][2] = false;
    settings.operators[0][3] = false;
    settings.range(1, "1", "3");
    settings.range(2, "1", "3");
    settings.on.insert(Switch::PositiveOnly);
    settings.rules.noRepeats = true;
    std::set<std::string> expected;
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            expected.insert(std::to_string(a) + "＋" + std::to_string(b));
            // PositiveOnly drops negative differences but keeps zero, so a == b is included.
            if (a >= b) {
                expected.insert(std::to_string(a) + "－" + std::to_string(b));
            }
        }
    }
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        RandomGenerator random(seed);
        QuestionMaker maker(settings, random);
        AskedQuestions asked;
        Question question;
        std::set<std::string> shown;
        // Drawing continues until the maker stops making questions. The shown set must then equal
        // the whole pool, so neither operator was exhausted early.
        while (maker.makeQuestion(question, true, asked) == MakeOutcome::Made) {
            ASSERT_TRUE(shown.insert(question.displayText).second) << question.displayText;
        }
        EXPECT_EQ(shown, expected);
    }
}

// 3＋5 and 3＋？＝8 are the same question.
TEST(NoRepeats, AQuestionWithABlankCountsAsTheWholeQuestion) {
    FakeSettings settings = fortyFiveSums();
    settings.on.insert(Switch::FillInBlank);
    RandomGenerator random(3);
    QuestionMaker maker(settings, random);
    AskedQuestions asked;
    Question question;
    std::set<std::string> whole;
    int blanks = 0;
    for (int i = 0; i < 45; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, true, asked), MakeOutcome::Made);
        // A nonzero blank marks a question with a hidden part. More than 30 of 45 confirms blanks
        // were actually in play.
        blanks += question.blank != 0 ? 1 : 0;
        // The key ignores where the blank sits. A blank variant and its whole form collide, so 45
        // distinct keys mean no question was repeated in another form.
        ASSERT_TRUE(whole.insert(question.operand1 + "＋" + question.operand2).second)
            << question.displayText;
    }
    EXPECT_GT(blanks, 30);
    EXPECT_EQ(maker.makeQuestion(question, true, asked), MakeOutcome::AllQuestionsAsked);
}

TEST(NoRepeats, SettingsWithoutAnyQuestionAreStillImpossible) {
    // A minimum of 11 with a maximum of 10 leaves no question at all. The result is
    // NoQuestionPossible, not AllQuestionsAsked, and nothing is recorded.
    FakeSettings settings = fortyFiveSums();
    settings.rules.answerMinimumText = "11";
    RandomGenerator random(4);
    QuestionMaker maker(settings, random);
    AskedQuestions asked;
    Question question;
    EXPECT_EQ(maker.makeQuestion(question, false, asked), MakeOutcome::NoQuestionPossible);
    EXPECT_EQ(asked.size(), 0u);
}

}  // namespace
}  // namespace xiaoxi
