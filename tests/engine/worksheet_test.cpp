/*
 * Tests makeWorksheet, which draws a sheet of a given length from settings and a RandomGenerator
 * and reports a failure message, or usedUp when no-repeat rules ran out of questions. Every answer
 * is checked against the evaluator through the worksheet_check helpers. Also tested: the same seed
 * giving the same sheet; worksheetFrom taking past questions in order; roundingOf and the sheet's
 * roundedTo agreeing with whether answers are exact; mostAnswerDecimals; and printedQuestion
 * adding the equals sign.
 */
#include "engine/worksheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_texts.h"
#include "engine/grade_presets.h"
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
TEST(MakeWorksheet, AnswersAreTheEvaluatorsForEachSetting) {
    const SettingsCase cases[] = {
        {"defaults", [](FakeSettings&) {}},
        {"division kept to 3 decimals",
         [](FakeSettings& s) {
             // only(1, 3) leaves set 1 with division alone.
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
        // A fixed seed makes each sheet reproducible, so a failure names the same question every
        // run.
        RandomGenerator random(20240611);
        const WorksheetMaking made = makeWorksheet(settings, random, 60);
        EXPECT_FALSE(made.failure);
        EXPECT_FALSE(made.usedUp);
        ASSERT_EQ(made.sheet.items.size(), 60u);
        for (const WorksheetItem& item : made.sheet.items) {
            SCOPED_TRACE(item.question);
            // Each answer is checked at the decimals the settings keep.
            EXPECT_EQ(
                testing::answerMismatch(item.question, item.answer, std::stoi(settings.decimals)),
                "");
        }
    }
}

TEST(MakeWorksheet, BlanksFromTheFirstQuestionWhenFillInIsOn) {
    FakeSettings settings;
    // Set 1 is reduced to index 0, which yields the sums the comment below relies on.
    settings.only(1, 0);
    settings.on.insert(Switch::FillInBlank);
    RandomGenerator random(7);
    const WorksheetMaking made = makeWorksheet(settings, random, 20);
    ASSERT_EQ(made.sheet.items.size(), 20u);
    // Every sum of two numbers from 1 to 9 can hide either operand.
    for (const WorksheetItem& item : made.sheet.items) {
        // Fill-in mode must blank every question, not just some.
        EXPECT_NE(item.question.find(engine_texts::blankMark), std::string::npos) << item.question;
        EXPECT_EQ(testing::answerMismatch(item.question, item.answer, 2), "") << item.question;
    }
}

TEST(MakeWorksheet, SameSeedSameWorksheet) {
    FakeSettings settings;
    RandomGenerator first(99);
    RandomGenerator second(99);
    RandomGenerator other(100);
    // Whole sheets are compared, so questions, answers and roundedTo must all match.
    const auto a = makeWorksheet(settings, first, 30).sheet;
    EXPECT_EQ(a, makeWorksheet(settings, second, 30).sheet);
    EXPECT_NE(a, makeWorksheet(settings, other, 30).sheet);
}

// 不出重复的题 holds across the sheet as across a run: the four sums of 1..2
// and 1..2 fill a sheet of four; a longer sheet holds those four and says so.
TEST(MakeWorksheet, NoRepeatsHoldAcrossTheSheet) {
    FakeSettings settings;
    settings.only(1, 0);
    settings.range(1, "1", "2");
    settings.range(2, "1", "2");
    settings.rules.noRepeats = true;
    const std::set<std::string> everySum = {"1＋1＝", "1＋2＝", "2＋1＝", "2＋2＝"};
    RandomGenerator random(11);
    // The same generator is reused across counts. Each call must still give exactly the four sums,
    // with usedUp set only when more than four were asked.
    for (const int count : {4, 5, 50}) {
        SCOPED_TRACE(count);
        const WorksheetMaking made = makeWorksheet(settings, random, count);
        ASSERT_FALSE(made.failure);
        EXPECT_EQ(made.usedUp, count > 4);
        std::set<std::string> questions;
        for (const WorksheetItem& item : made.sheet.items) {
            questions.insert(item.question);
            EXPECT_EQ(testing::answerMismatch(item.question, item.answer, 2), "");
        }
        EXPECT_EQ(made.sheet.items.size(), 4u);
        EXPECT_EQ(questions, everySum);
    }
}

// Every grade preset turns 不出重复的题 on; a sheet longer than a preset can
// fill is the questions there are, none twice.
TEST(MakeWorksheet, PresetSheetsLongerThanTheirQuestionsHoldThemAll) {
    // 200 items is more than some presets can supply without repeats.
    for (const GradePreset& preset : gradePresets()) {
        SCOPED_TRACE(preset.name);
        FakeSettings settings;
        settings.apply(preset);
        RandomGenerator random(404);
        const WorksheetMaking made = makeWorksheet(settings, random, 200);
        ASSERT_FALSE(made.failure);
        std::set<std::string> questions;
        for (const WorksheetItem& item : made.sheet.items) {
            questions.insert(item.question);
        }
        EXPECT_EQ(questions.size(), made.sheet.items.size());
        // usedUp is reported exactly when the sheet came out short.
        EXPECT_EQ(made.usedUp, made.sheet.items.size() < 200u);
        EXPECT_FALSE(made.sheet.items.empty());
    }
}

struct FailureCase {
    const char* name;
    std::function<void(FakeSettings&)> change;
    const char* message;
};

// A failing setting yields its message, an empty sheet and no usedUp. The 2÷3 case fails not by
// validation but because no question meets IntegerOnly.
TEST(MakeWorksheet, FailsWithTheMessageOfAPracticeRun) {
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
        const WorksheetMaking made = makeWorksheet(settings, random, 50);
        EXPECT_EQ(made.failure, std::string(c.message));
        EXPECT_TRUE(made.sheet.items.empty());
        EXPECT_FALSE(made.usedUp);
    }
}

// Taken items keep their order and gain "＝" where the question lacks it. A question that already
// holds one, such as "？＋4＝7", is left as it is. Zero or negative counts give nothing.
TEST(WorksheetFrom, TakesTheFirstInOrder) {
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
        EXPECT_EQ(worksheetFrom(past, c.count).items, c.expected);
    }
}

struct RoundingCase {
    const char* name;
    std::function<void(FakeSettings&)> change;
    // The decimals answers may be rounded to, or nullopt when every answer is exact.
    std::optional<std::int32_t> roundedTo;
    // Rounded answers too rare to be sure of one on a single sheet.
    bool seldomRounded = false;
};

// Answers of these settings may be rounded, to the decimals kept; or never are.
const RoundingCase roundingCases[] = {
    {"division, 2 decimals", [](FakeSettings&) {}, 2},
    {"sums and differences of whole numbers",
     [](FakeSettings& s) {
         // Turns off set 1's multiplication and division, leaving sums and differences.
         s.operators[0][2] = false;
         s.operators[0][3] = false;
     },
     std::nullopt},
    {"products of whole numbers, no decimals kept",
     [](FakeSettings& s) {
         s.only(1, 2);
         s.decimals = "0";
     },
     std::nullopt},
    {"division to whole numbers",
     [](FakeSettings& s) {
         s.only(1, 3);
         s.decimals = "0";
     },
     0},
    {"whole quotients by divisors up to 9, 2 decimals",
     [](FakeSettings& s) {
         // 1..81 divided by a default divisor, with IntegerOnly on.
         s.only(1, 3);
         s.range(1, "1", "81");
         s.on.insert(Switch::IntegerOnly);
     },
     std::nullopt},
    // 199÷200 is 0.995, which two decimals round to the whole number 1.
    {"whole quotients by divisors up to 200, 2 decimals",
     [](FakeSettings& s) {
         s.only(1, 3);
         s.range(1, "1", "400");
         s.range(2, "1", "200");
         s.on.insert(Switch::IntegerOnly);
     },
     2, true},
    {"whole quotients by divisors up to 199, 2 decimals",
     [](FakeSettings& s) {
         s.only(1, 3);
         s.range(1, "1", "400");
         s.range(2, "1", "199");
         // With divisors up to 199, a non-whole quotient lies at least 1/199 ≈ 0.00503 from a
         // whole number, beyond the 0.005 that two decimals round away, so no rounded answer
         // passes as whole.
         s.on.insert(Switch::IntegerOnly);
     },
     std::nullopt},
    {"whole quotients, nothing kept after the point",
     [](FakeSettings& s) {
         s.only(1, 3);
         s.decimals = "0";
         s.on.insert(Switch::IntegerOnly);
     },
     0},
    // a÷(b＋c) with b＋c from 20 on: 1÷21 is 0.05 less a little, whole as 0.0.
    {"mixed, ÷ then ＋ in brackets, whole answers, 1 decimal",
     [](FakeSettings& s) {
         // Assigning on replaces every default switch with these two.
         s.on = {Switch::MixedMode, Switch::IntegerOnly};
         s.only(1, 3);
         s.only(2, 0);
         s.range(2, "10", "19");
         s.range(3, "10", "19");
         s.percent = 100;
         s.decimals = "1";
     },
     1},
    // The same with b＋c at most 18: a quotient is whole or 1/18 from it.
    {"mixed, ÷ then ＋ in brackets, sums up to 18, 1 decimal",
     [](FakeSettings& s) {
         s.on = {Switch::MixedMode, Switch::IntegerOnly};
         s.only(1, 3);
         s.only(2, 0);
         s.percent = 100;
         s.decimals = "1";
     },
     std::nullopt},
    {"mixed, ÷ twice, whole answers, 1 decimal",
     [](FakeSettings& s) {
         s.on = {Switch::MixedMode, Switch::IntegerOnly};
         s.only(1, 3);
         s.only(2, 3);
         s.decimals = "1";
     },
     1},
    {"mixed, ＋ then ÷, whole answers, 1 decimal",
     [](FakeSettings& s) {
         s.on = {Switch::MixedMode, Switch::IntegerOnly};
         s.only(1, 0);
         s.only(2, 3);
         s.percent = 100;
         s.decimals = "1";
     },
     std::nullopt},
    {"one-decimal sums kept to 1 decimal",
     [](FakeSettings& s) {
         s.only(1, 1);
         s.range(1, "0.1", "9.9");
         s.range(2, "0.1", "9.9");
         s.decimals = "1";
     },
     std::nullopt},
    {"two-decimal sums kept to 1 decimal",
     [](FakeSettings& s) {
         s.only(1, 0);
         s.range(2, "0.01", "1");
         s.decimals = "1";
     },
     1},
    {"one-decimal products kept to 1 decimal",
     [](FakeSettings& s) {
         s.only(1, 2);
         s.range(1, "0.1", "9.9");
         s.range(2, "0.1", "9.9");
         s.decimals = "1";
     },
     1},
    {"one-decimal products kept to 2 decimals",
     [](FakeSettings& s) {
         s.only(1, 2);
         s.range(1, "0.1", "9.9");
         s.range(2, "0.1", "9.9");
     },
     std::nullopt},
    {"sums rounded to tens",
     [](FakeSettings& s) {
         s.only(1, 0);
         // Negative decimals round to tens.
         s.decimals = "-1";
     },
     -1},
    {"more decimals than are ever kept", [](FakeSettings& s) { s.decimals = "500"; }, 100},
};

// Checked on the questions themselves too: where no rounding is announced
// every answer is the exact value, and where it is, a long sheet shows it.
// No grade preset's answer is ever rounded.
TEST(RoundingOf, SaysWhenAndToWhatAnswersMayBeRounded) {
    // The listed cases plus one per grade preset, each of which must never round.
    std::vector<RoundingCase> cases(std::begin(roundingCases), std::end(roundingCases));
    for (const GradePreset& preset : gradePresets()) {
        cases.push_back(
            {preset.name.c_str(), [&preset](FakeSettings& s) { s.apply(preset); }, std::nullopt});
    }
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        c.change(settings);
        // roundingOf must predict, from the settings alone, what the made sheet announces.
        EXPECT_EQ(roundingOf(settings), c.roundedTo);
        RandomGenerator random(2024);
        const WorksheetMaking made = makeWorksheet(settings, random, 200);
        ASSERT_FALSE(made.failure);
        EXPECT_EQ(made.sheet.roundedTo, c.roundedTo);
        bool anyRounded = false;
        for (const WorksheetItem& item : made.sheet.items) {
            const bool exact = testing::holdsExactly(item.question, item.answer);
            // An inexact answer is allowed only where rounding is announced.
            EXPECT_TRUE(exact || c.roundedTo) << item.question << item.answer;
            anyRounded = anyRounded || !exact;
        }
        if (!c.seldomRounded) {
            // Rare cases skip this check, since one sheet of 200 may hold no rounded answer.
            EXPECT_EQ(anyRounded, c.roundedTo.has_value());
        }
    }
}

// Counts the digits after the point of each answer, ignoring the sign. Whole answers alone give
// nullopt, and worksheetFrom's roundedTo must agree with the direct call.
TEST(MostAnswerDecimals, TheLongestFractionOfTheAnswers) {
    const std::vector<PastQuestion> past = {
        {"7×8", "56"}, {"1÷3", "0.33"}, {"？×3＝2", "0.667"}, {"1－1.5", "-0.5"}};
    struct DecimalsCase {
        const char* name;
        std::size_t taken;
        std::optional<std::int32_t> most;
    };
    const DecimalsCase cases[] = {
        {"whole answers only", 1, std::nullopt},
        {"two decimals", 2, 2},
        {"three decimals, the blank's answer", 3, 3},
        {"a negative answer with fewer decimals", 4, 3},
        {"no answers", 0, std::nullopt},
    };
    for (const DecimalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the first `taken` past questions.
        const std::vector<PastQuestion> taken(past.begin(),
                                              past.begin() + static_cast<long>(c.taken));
        EXPECT_EQ(worksheetFrom(taken, 20).roundedTo, c.most);
        EXPECT_EQ(mostAnswerDecimals(worksheetFrom(taken, 20).items), c.most);
    }
    EXPECT_EQ(mostAnswerDecimals({{"1－1.5＝", "-0.5"}}), 1);
}

// An equals sign is added only where the question has none, so blank questions keep their printed
// right side.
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
