#include "engine/worksheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_texts.h"
#include "fake_settings.h"
#include "worksheet_check.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

struct SettingsCase {
    const char* name;
    std::function<void(FakeSettings&)> change;
};

// Every item's answer is the evaluator's, whatever the settings make.
TEST(MakeWorksheetItems, AnswersAreTheEvaluatorsForEachSetting) {
    const SettingsCase cases[] = {
        {"defaults", [](FakeSettings&) {}},
        {"division kept to 3 decimals",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(1, "1", "100");
             s.decimals = "3";
         }},
        {"negative operands",
         [](FakeSettings& s) {
             s.range(1, "-20", "20");
             s.range(2, "-20", "20");
         }},
        {"mixed mode with brackets",
         [](FakeSettings& s) {
             s.on.insert(Switch::MixedMode);
             s.percent = 100;
         }},
        {"fill in the blank, mixed",
         [](FakeSettings& s) {
             s.on.insert(Switch::MixedMode);
             s.on.insert(Switch::FillInBlank);
             s.range(2, "-9", "9");
         }},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        c.change(settings);
        RandomGenerator random(20240611);
        const WorksheetMaking made = makeWorksheetItems(settings, random, 60);
        EXPECT_FALSE(made.failure);
        ASSERT_EQ(made.items.size(), 60u);
        for (const WorksheetItem& item : made.items) {
            SCOPED_TRACE(item.question);
            EXPECT_EQ(
                testing::answerMismatch(item.question, item.answer, std::stoi(settings.decimals)),
                "");
        }
    }
}

TEST(MakeWorksheetItems, BlanksFromTheFirstQuestionWhenFillInIsOn) {
    FakeSettings settings;
    settings.only(1, 0);
    settings.on.insert(Switch::FillInBlank);
    RandomGenerator random(7);
    const WorksheetMaking made = makeWorksheetItems(settings, random, 20);
    ASSERT_EQ(made.items.size(), 20u);
    // Every sum of two numbers from 1 to 9 can hide either operand.
    for (const WorksheetItem& item : made.items) {
        EXPECT_NE(item.question.find(engine_texts::blankMark), std::string::npos) << item.question;
        EXPECT_EQ(testing::answerMismatch(item.question, item.answer, 2), "") << item.question;
    }
}

TEST(MakeWorksheetItems, SameSeedSameWorksheet) {
    FakeSettings settings;
    RandomGenerator first(99);
    RandomGenerator second(99);
    RandomGenerator other(100);
    const auto a = makeWorksheetItems(settings, first, 30).items;
    EXPECT_EQ(a, makeWorksheetItems(settings, second, 30).items);
    EXPECT_NE(a, makeWorksheetItems(settings, other, 30).items);
}

// 不出重复的题 holds across the sheet as across a run: the four sums of 1..2
// and 1..2 fill a sheet of four, and a fifth is one too many.
TEST(MakeWorksheetItems, NoRepeatsHoldAcrossTheSheet) {
    FakeSettings settings;
    settings.only(1, 0);
    settings.range(1, "1", "2");
    settings.range(2, "1", "2");
    settings.rules.noRepeats = true;
    RandomGenerator random(11);
    const WorksheetMaking four = makeWorksheetItems(settings, random, 4);
    ASSERT_FALSE(four.failure);
    std::set<std::string> questions;
    for (const WorksheetItem& item : four.items) {
        questions.insert(item.question);
    }
    EXPECT_EQ(questions, (std::set<std::string>{"1＋1＝", "1＋2＝", "2＋1＝", "2＋2＝"}));

    const WorksheetMaking five = makeWorksheetItems(settings, random, 5);
    EXPECT_EQ(five.failure, std::string(engine_texts::allQuestionsAsked));
    EXPECT_TRUE(five.items.empty());
}

struct FailureCase {
    const char* name;
    std::function<void(FakeSettings&)> change;
    const char* message;
};

TEST(MakeWorksheetItems, FailsWithTheMessageOfAPracticeRun) {
    const FailureCase cases[] = {
        {"maximum below minimum", [](FakeSettings& s) { s.range(2, "9", "1"); },
         engine_texts::maximumBelowMinimum},
        {"no operator",
         [](FakeSettings& s) {
             for (bool& on : s.operators[0]) {
                 on = false;
             }
         },
         engine_texts::noOperatorChosen},
        {"divisor may be zero",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(2, "0", "5");
         },
         engine_texts::divisorMayBeZero},
        {"whole answers from 2÷3 only",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(1, "2", "2");
             s.range(2, "3", "3");
             s.on.insert(Switch::IntegerOnly);
         },
         engine_texts::noQuestionPossible},
        {"answer minimum not a number", [](FakeSettings& s) { s.rules.answerMinimumText = "x"; },
         engine_texts::answerMinimumNotANumber},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        c.change(settings);
        RandomGenerator random(5);
        const WorksheetMaking made = makeWorksheetItems(settings, random, 50);
        EXPECT_EQ(made.failure, std::string(c.message));
        EXPECT_TRUE(made.items.empty());
    }
}

TEST(WorksheetItemsFrom, TakesTheFirstInOrder) {
    const std::vector<PastQuestion> past = {
        {"7×8", "56"}, {"？＋4＝7", "3"}, {"6÷(-2)", "-3"}, {"1÷3", "0.33"}};
    struct TakeCase {
        const char* name;
        int count;
        std::vector<WorksheetItem> expected;
    };
    const TakeCase cases[] = {
        {"fewer asked than wanted",
         20,
         {{"7×8＝", "56"}, {"？＋4＝7", "3"}, {"6÷(-2)＝", "-3"}, {"1÷3＝", "0.33"}}},
        {"more asked than wanted", 2, {{"7×8＝", "56"}, {"？＋4＝7", "3"}}},
        {"none wanted", 0, {}},
        {"a negative count wants none", -1, {}},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(worksheetItemsFrom(past, c.count), c.expected);
    }
}

TEST(PrintedQuestion, AddsTheEqualsSignOnlyWhereMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"3＋4", "3＋4＝"},
        {"(1＋2)×3", "(1＋2)×3＝"},
        {"？×(-2)＝-6", "？×(-2)＝-6"},
        {"5－？＝2", "5－？＝2"},
    };
    for (const auto& [shown, printed] : cases) {
        EXPECT_EQ(printedQuestion(shown), printed) << shown;
    }
}

}  // namespace
}  // namespace xiaoxi
