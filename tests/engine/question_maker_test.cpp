#include "engine/question_maker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/answer_cipher.h"
#include "engine/numbers.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

std::string expectedText(const Question& question) {
    return AnswerCipher().apply(question.heldAnswer);
}

// A question with one operator and both operands fixed.
struct FixedCase {
    const char* name;
    int operatorIndex;
    const char* first;
    const char* second;
    const char* decimals;
    bool positiveOnly;
    const char* display;
    const char* expected;
};

TEST(MakeQuestion, RoundsTheAnswerToTheKeptDecimals) {
    const FixedCase cases[] = {
        {"one third at 2 decimals", 3, "1", "3", "2", false, "1÷3", "0.33"},
        {"two thirds at 2 decimals", 3, "2", "3", "2", false, "2÷3", "0.67"},
        {"half away from zero at 0 decimals", 3, "7", "2", "0", false, "7÷2", "4"},
        {"tens at -1 decimals", 2, "7", "8", "-1", false, "7×8", "60"},
        {"empty decimals box keeps none", 3, "1", "3", "", false, "1÷3", "0"},
        {"negative divisor in brackets", 3, "6", "-2", "2", false, "6÷(-2)", "-3"},
        {"zero difference with positive answers", 1, "5", "5", "2", true, "5－5", "0"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        settings.only(1, c.operatorIndex);
        settings.range(1, c.first, c.first);
        settings.range(2, c.second, c.second);
        settings.decimals = c.decimals;
        if (c.positiveOnly) {
            settings.on.insert(Switch::PositiveOnly);
        }
        RandomGenerator random(2024);
        QuestionMaker maker(settings, random);
        Question question;
        ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
        EXPECT_EQ(question.displayText, c.display);
        EXPECT_EQ(expectedText(question), c.expected);
        EXPECT_EQ(formatNumber(question.expectedAnswer), c.expected);
        EXPECT_EQ(question.heldAnswer.size(), std::string(c.expected).size());
    }
}

TEST(MakeQuestion, AnswerSwitchesRedrawUntilTheyHold) {
    struct Case {
        const char* name;
        std::function<void(FakeSettings&)> setUp;
        std::function<bool(double)> holds;
    };
    const Case cases[] = {
        {"positive only redraws 3－5",
         [](FakeSettings& s) {
             s.only(1, 1);
             s.range(1, "1", "9");
             s.range(2, "1", "9");
             s.on.insert(Switch::PositiveOnly);
         },
         [](double a) { return a >= 0; }},
        {"whole only redraws 1÷3",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(1, "1", "9");
             s.range(2, "1", "9");
             s.on.insert(Switch::IntegerOnly);
         },
         [](double a) { return a == static_cast<long long>(a); }},
        {"both switches together",
         [](FakeSettings& s) {
             s.range(1, "0", "9");
             s.range(2, "1", "9");
             s.on.insert(Switch::IntegerOnly);
             s.on.insert(Switch::PositiveOnly);
         },
         [](double a) { return a >= 0 && a == static_cast<long long>(a); }},
        {"mixed mode with brackets",
         [](FakeSettings& s) {
             s.on.insert(Switch::MixedMode);
             s.percent = 100;
             s.on.insert(Switch::IntegerOnly);
             s.on.insert(Switch::PositiveOnly);
         },
         [](double a) { return a >= 0 && a == static_cast<long long>(a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        c.setUp(settings);
        RandomGenerator random(77);
        QuestionMaker maker(settings, random);
        Question question;
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
            ASSERT_TRUE(c.holds(question.expectedAnswer)) << question.displayText;
            ASSERT_EQ(expectedText(question), formatNumber(question.expectedAnswer));
        }
    }
}

TEST(MakeQuestion, ZeroDivisorIsDrawnAgainNeverAnsweredWithZero) {
    FakeSettings settings;
    settings.only(1, 3);
    settings.range(1, "1", "1");
    settings.range(2, "-1", "1");
    RandomGenerator random(5);
    QuestionMaker maker(settings, random);
    Question question;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
        ASSERT_NE(question.displayText, "1÷0");
        ASSERT_EQ(std::abs(question.expectedAnswer), 1.0) << question.displayText;
    }
}

TEST(MakeQuestion, FillInTheBlankOnlyAfterAnAnswer) {
    FakeSettings settings;
    settings.on.insert(Switch::FillInBlank);
    RandomGenerator random(31);
    QuestionMaker maker(settings, random);
    Question question;
    ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
    EXPECT_EQ(question.displayText.find("？"), std::string::npos);
    EXPECT_EQ(question.blank, 0);

    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, true), MakeOutcome::Made);
        ASSERT_NE(question.displayText.find("？"), std::string::npos) << question.displayText;
        const std::string& hidden = question.blank == 1 ? question.operand1 : question.operand2;
        EXPECT_EQ(expectedText(question), hidden);
    }
}

TEST(MakeQuestion, SettingsAreReadWhenEachQuestionIsMade) {
    FakeSettings settings;
    settings.only(1, 3);
    settings.range(1, "1", "1");
    settings.range(2, "3", "3");
    RandomGenerator random(8);
    QuestionMaker maker(settings, random);
    Question question;
    ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
    EXPECT_EQ(expectedText(question), "0.33");
    settings.decimals = "4";
    ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
    EXPECT_EQ(expectedText(question), "0.3333");
}

TEST(MakeQuestion, SameAnswerAlwaysHeldAsTheSameBytes) {
    FakeSettings settings;
    settings.only(1, 0);
    settings.range(1, "2", "2");
    settings.range(2, "3", "3");
    RandomGenerator random(1);
    QuestionMaker maker(settings, random);
    Question first;
    Question second;
    ASSERT_EQ(maker.makeQuestion(first, false), MakeOutcome::Made);
    ASSERT_EQ(maker.makeQuestion(second, false), MakeOutcome::Made);
    EXPECT_EQ(first.heldAnswer, second.heldAnswer);
    EXPECT_NE(first.heldAnswer, "5");
}

TEST(MakeQuestion, ImpossibleSettingsGiveUpAndLeaveTheQuestionAlone) {
    const std::pair<const char*, std::function<void(FakeSettings&)>> cases[] = {
        {"empty operator set 2 met in mixed mode",
         [](FakeSettings& s) {
             s.on.insert(Switch::MixedMode);
             for (bool& checked : s.operators[1])
                 checked = false;
         }},
        {"whole answers from 2÷3 only",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(1, "2", "2");
             s.range(2, "3", "3");
             s.on.insert(Switch::IntegerOnly);
         }},
        {"positive answers from 1－5 only",
         [](FakeSettings& s) {
             s.only(1, 1);
             s.range(1, "1", "1");
             s.range(2, "5", "5");
             s.on.insert(Switch::PositiveOnly);
         }},
        {"only division by zero",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(2, "0", "0");
         }},
        {"bound beyond any number", [](FakeSettings& s) { s.range(1, "1e999", "1e999"); }},
    };
    for (const auto& [name, setUp] : cases) {
        SCOPED_TRACE(name);
        FakeSettings settings;
        setUp(settings);
        RandomGenerator random(3);
        QuestionMaker maker(settings, random);
        Question question;
        question.displayText = "4×4";
        question.heldAnswer = "kept";
        EXPECT_EQ(maker.makeQuestion(question, true), MakeOutcome::NoQuestionPossible);
        EXPECT_EQ(question.displayText, "4×4");
        EXPECT_EQ(question.heldAnswer, "kept");
    }
}

}  // namespace
}  // namespace xiaoxi
