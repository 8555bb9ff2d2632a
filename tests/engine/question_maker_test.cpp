/*
 * Tests QuestionMaker by driving it with a FakeSettings and a seeded RandomGenerator and checking
 * the Question it fills in. Each test sets operators, operand ranges, kept decimals and switches
 * on the fake, builds a maker over it and calls makeQuestion, whose boolean argument allows a
 * fill-in blank and whose outcome is Made or NoQuestionPossible. The answer is held in heldAnswer
 * in a form that AnswerCipher turns back into text, and tests compare that text with the plain
 * expectedText field. ExpressionEvaluator and columnRulesHold act as independent judges of blanks
 * and column rules, and a table file read through UNCONSTRAINED_QUESTIONS_TABLE fixes the exact
 * questions that given seeds produce.
 */
#include "engine/question_maker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "engine/answer_cipher.h"
#include "engine/asked_questions.h"
#include "engine/column_rules.h"
#include "engine/exact_number.h"
#include "engine/expression_evaluator.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

std::string expectedText(const Question& question) {
    // Applying AnswerCipher to heldAnswer yields the answer text; tests compare the result with
    // Question::expectedText so that both copies of the answer agree.
    return AnswerCipher().apply(question.heldAnswer);
}

// A question with one operator and both operands fixed.
struct FixedCase {
    const char* name;
    // The index into operator set 1; as the display column shows, 1 is －, 2 is × and 3 is ÷.
    int operatorIndex;
    const char* first;
    const char* second;
    // The kept decimals as the settings box holds them: "" keeps none and "-1" rounds to tens.
    const char* decimals;
    bool positiveOnly;
    const char* display;
    const char* expected;
};

TEST(MakeQuestion, RoundsTheAnswerToTheKeptDecimals) {
    // Traced: 1.95×84.1 is exactly 163.995, which rounds to 164.00 and is written "164"; 8.7×8.95
    // is 77.865, giving 77.87; 7×8 is 56, which at -1 decimals becomes 60. A negative second
    // operand is shown in brackets, while a negative first operand is not.
    const FixedCase cases[] = {
        {"one third at 2 decimals", 3, "1", "3", "2", false, "1÷3", "0.33"},
        {"two thirds at 2 decimals", 3, "2", "3", "2", false, "2÷3", "0.67"},
        {"half away from zero at 0 decimals", 3, "7", "2", "0", false, "7÷2", "4"},
        {"tens at -1 decimals", 2, "7", "8", "-1", false, "7×8", "60"},
        {"empty decimals box keeps none", 3, "1", "3", "", false, "1÷3", "0"},
        {"negative divisor in brackets", 3, "6", "-2", "2", false, "6÷(-2)", "-3"},
        {"zero difference with positive answers", 1, "5", "5", "2", true, "5－5", "0"},
        // Exact values on a half round up, however a double would store them.
        {"product on a half", 2, "1.95", "84.1", "2", false, "1.95×84.1", "164"},
        {"another product on a half", 2, "8.7", "8.95", "2", false, "8.7×8.95", "77.87"},
        {"negative factors", 2, "-78.1", "-9.35", "2", false, "-78.1×(-9.35)", "730.24"},
        {"difference on a half", 1, "1004.035", "4.7", "2", false, "1004.035－4.7", "999.34"},
        // Every kept decimal, written out without an exponent.
        {"nine decimals", 3, "40000", "3", "9", false, "40000÷3", "13333.333333333"},
        {"large product", 2, "12345678.9", "12345.67", "2", false, "12345678.9×12345.67",
         "152415677625.36"},
        {"small product", 2, "0.00001", "1", "5", false, "0.00001×1", "0.00001"},
        {"large whole", 2, "2000000000", "1000000", "0", false, "2000000000×1000000",
         "2000000000000000"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        // only and range take set and operand numbers from 1; equal bounds fix each operand, so
        // every case yields exactly one question.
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
        // false asks for no blank, so the whole equation is shown and the answer is the result.
        ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
        EXPECT_EQ(question.displayText, c.display);
        EXPECT_EQ(expectedText(question), c.expected);
        EXPECT_EQ(question.expectedText, c.expected);
        // The held form is as long as the answer text, byte for byte.
        EXPECT_EQ(question.heldAnswer.size(), std::string(c.expected).size());
    }
}

bool isNotNegative(const std::string& answer) {
    // Judges by text alone: expected answers carry no exponent, so a leading '-' marks a negative
    // and any '.' marks a fraction.
    return answer.front() != '-';
}

bool isWhole(const std::string& answer) {
    return answer.find('.') == std::string::npos;
}

bool isNotNegativeAndWhole(const std::string& answer) {
    return isNotNegative(answer) && isWhole(answer);
}

TEST(MakeQuestion, AnswerSwitchesRedrawUntilTheyHold) {
    struct Case {
        const char* name;
        std::function<void(FakeSettings&)> setUp;
        std::function<bool(const std::string&)> holds;
    };
    // Each case's ranges let some draws break a switch, such as 3－5 = -2 under PositiveOnly or 1÷3
    // under IntegerOnly, and 300 questions from seed 77 show that such draws are replaced rather
    // than returned.
    const Case cases[] = {
        {"positive only redraws 3－5",
         [](FakeSettings& s) {
             s.only(1, 1);
             s.range(1, "1", "9");
             s.range(2, "1", "9");
             s.on.insert(Switch::PositiveOnly);
         },
         isNotNegative},
        {"whole only redraws 1÷3",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(1, "1", "9");
             s.range(2, "1", "9");
             s.on.insert(Switch::IntegerOnly);
         },
         isWhole},
        {"both switches together",
         [](FakeSettings& s) {
             s.range(1, "0", "9");
             s.range(2, "1", "9");
             s.on.insert(Switch::IntegerOnly);
             s.on.insert(Switch::PositiveOnly);
         },
         isNotNegativeAndWhole},
        {"mixed mode with brackets",
         [](FakeSettings& s) {
             s.on.insert(Switch::MixedMode);
             s.percent = 100;
             s.on.insert(Switch::IntegerOnly);
             s.on.insert(Switch::PositiveOnly);
         },
         isNotNegativeAndWhole},
        {"whole products beyond 32 bits",
         [](FakeSettings& s) {
             s.only(1, 2);
             // 50000×50000 is 2.5e9, above the int32 maximum of 2147483647, so products like these
             // test that whole answers are recognised beyond 32 bits; 2e9 + 1e9 does the same for
             // sums.
             s.range(1, "50000", "60000");
             s.range(2, "50000", "60000");
             s.on.insert(Switch::IntegerOnly);
         },
         isWhole},
        {"whole sums beyond 32 bits",
         [](FakeSettings& s) {
             s.only(1, 0);
             s.range(1, "2000000000", "2000000000");
             s.range(2, "1000000000", "1000000000");
             s.on.insert(Switch::IntegerOnly);
         },
         isWhole},
        {"a tiny negative is still negative",
         [](FakeSettings& s) {
             s.only(1, 1);
             // The difference can be -1e-8, which lies within the comparison Tolerance, yet at 8
             // decimals it is shown as -0.00000001 and still has to be rejected.
             s.range(1, "0.00000001", "0.00000002");
             s.range(2, "0.00000001", "0.00000002");
             s.decimals = "8";
             s.on.insert(Switch::PositiveOnly);
         },
         isNotNegative},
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
            ASSERT_TRUE(c.holds(question.expectedText)) << question.displayText;
            // The held answer must match the plain text on every question, not only the first.
            ASSERT_EQ(expectedText(question), question.expectedText);
        }
    }
}

// With every operator checked, a finer rule that one operator can never meet
// (必须退位 and ＋, or answers of 50 and more with － over 1 to 9) still gives
// every question from the others, instead of ending the run now and then.
TEST(MakeQuestion, FinerRulesDrawTheOperatorsAgain) {
    struct Case {
        const char* name;
        std::function<void(QuestionRules&)> setUp;
        std::function<bool(const Question&)> holds;
    };
    // One evaluator is shared by reference across the case lambdas; it must outlive the cases
    // array, which it does by being declared first.
    const ExpressionEvaluator evaluator;
    const Case cases[] = {
        {"borrowing required", [](QuestionRules& r) { r.borrow = ColumnRule::Required; },
         [&evaluator](const Question& q) {
             // The third and fourth arguments give the carry rule and the borrow rule, so here any
             // carrying is allowed while borrowing is required.
             return columnRulesHold(q, 2, ColumnRule::Any, ColumnRule::Required, evaluator);
         }},
        {"carrying required", [](QuestionRules& r) { r.carry = ColumnRule::Required; },
         [&evaluator](const Question& q) {
             return columnRulesHold(q, 2, ColumnRule::Required, ColumnRule::Any, evaluator);
         }},
        {"answers from 50 to 100",
         [](QuestionRules& r) {
             r.answerMinimumText = "50";
             r.answerMaximumText = "100";
         },
         [](const Question& q) {
             // std::stod can read expectedText because answers are plain positional decimals.
             const double answer = std::stod(q.expectedText);
             return answer >= 50 && answer <= 100;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        c.setUp(settings.rules);
        RandomGenerator random(2026);
        QuestionMaker maker(settings, random);
        Question question;
        for (int i = 0; i < 200; ++i) {
            // The failure message prints the question index, showing how far into the run a draw
            // was given up.
            ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made) << i;
            ASSERT_TRUE(c.holds(question)) << question.displayText;
        }
    }
}

TEST(MakeQuestion, ZeroDivisorIsDrawnAgainNeverAnsweredWithZero) {
    FakeSettings settings;
    settings.only(1, 3);
    settings.range(1, "1", "1");
    // The divisor range spans -1 to 1 and includes 0, so the draws are bound to meet a zero
    // divisor; it must be drawn again, which leaves only 1 and -1 as answers.
    settings.range(2, "-1", "1");
    RandomGenerator random(5);
    QuestionMaker maker(settings, random);
    Question question;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
        ASSERT_NE(question.displayText, "1÷0");
        ASSERT_TRUE(question.expectedText == "1" || question.expectedText == "-1")
            << question.displayText;
    }
}

TEST(MakeQuestion, FillInTheBlankOnlyAfterAnAnswer) {
    FakeSettings settings;
    settings.on.insert(Switch::FillInBlank);
    // Sums of whole numbers: every operand decides the result alone.
    settings.only(1, 0);
    RandomGenerator random(31);
    QuestionMaker maker(settings, random);
    Question question;
    // The first call passes false, so even with FillInBlank on, no "？" appears and blank stays 0.
    ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
    EXPECT_EQ(question.displayText.find("？"), std::string::npos);
    EXPECT_EQ(question.blank, 0);

    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, true), MakeOutcome::Made);
        ASSERT_NE(question.displayText.find("？"), std::string::npos) << question.displayText;
        // blank tells which operand is hidden: 1 for the first, 2 for the second; the held answer
        // is then that operand's text.
        const std::string& hidden = question.blank == 1 ? question.operand1 : question.operand2;
        EXPECT_EQ(expectedText(question), hidden);
    }
}

// The question's text with a number in place of "？", as the evaluator reads it.
std::string withBlankFilled(const std::string& shown, const std::string& number) {
    // The left side of "＝" holds the "？"; the "？" is replaced by the bracketed number so that a
    // negative or compound substitute stays a single operand, as in "3＋？" with "4" becoming
    // "3+(4)".
    std::string text = shown.substr(0, shown.find("＝"));
    text.replace(text.find("？"), std::string("？").size(), "(" + number + ")");
    const std::pair<const char*, const char*> signs[] = {
        {"＋", "+"}, {"－", "-"}, {"×", "*"}, {"÷", "/"}};
    // Full-width signs are turned into the ASCII ones that the evaluator reads, replacing every
    // occurrence of each sign.
    for (const auto& [wide, ascii] : signs) {
        for (auto at = text.find(wide); at != std::string::npos; at = text.find(wide)) {
            text.replace(at, std::string(wide).size(), ascii);
        }
    }
    return text;
}

TEST(MakeQuestion, EveryBlankHasExactlyOneTrueAnswer) {
    struct Case {
        const char* name;
        std::function<void(FakeSettings&)> setUp;
    };
    const Case cases[] = {
        {"defaults", [](FakeSettings&) {}},
        {"zeros and divisions",
         [](FakeSettings& s) {
             s.range(1, "0", "9");
             s.range(2, "-3", "9");
             s.decimals = "0";
         }},
        {"decimals",
         [](FakeSettings& s) {
             s.range(1, "0.5", "9.5");
             s.range(2, "0.25", "4");
             s.decimals = "2";
         }},
        {"mixed with brackets",
         [](FakeSettings& s) {
             s.on.insert(Switch::MixedMode);
             s.percent = 100;
             s.range(1, "0", "9");
             s.range(2, "-5", "9");
             s.range(3, "0", "9");
             s.decimals = "1";
         }},
    };
    const ExpressionEvaluator evaluator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        settings.on.insert(Switch::FillInBlank);
        c.setUp(settings);
        RandomGenerator random(2026);
        QuestionMaker maker(settings, random);
        Question question;
        int blanks = 0;
        int whole = 0;
        // For each blank question, the right side of "＝" is evaluated, the answer is checked to
        // restore that value, and five altered answers are checked to break it.
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(maker.makeQuestion(question, true), MakeOutcome::Made);
            const std::string& shown = question.displayText;
            if (question.blank == 0) {
                ASSERT_EQ(shown.find("？"), std::string::npos) << shown;
                ++whole;
                continue;
            }
            ++blanks;
            const std::size_t equals = shown.find("＝");
            ASSERT_NE(equals, std::string::npos) << shown;
            const std::optional<ExactNumber> result =
                evaluator.evaluate(shown.substr(equals + std::string("＝").size()));
            ASSERT_TRUE(result.has_value()) << shown;
            const std::string& answer = question.expectedText;
            const std::optional<ExactNumber> answerValue = evaluator.evaluate(answer);
            ASSERT_EQ(evaluator.evaluate(withBlankFilled(shown, answer)), result)
                << shown << " with " << answer;
            for (const char* change : {"+1", "-1", "+0.5", "*2+3", "*0"}) {
                const std::string other = "(" + answer + ")" + change;
                // An alteration that leaves the value unchanged is skipped, such as answer 0 with
                // "*0", or answer -3 with "*2+3", since -3×2+3 is -3 again.
                if (evaluator.evaluate(other) == answerValue) {
                    continue;
                }
                const std::optional<ExactNumber> value =
                    evaluator.evaluate(withBlankFilled(shown, other));
                ASSERT_NE(value, result) << shown << " is also true with " << other;
            }
        }
        // More than half of the 1000 questions carry a blank, and every question is counted either
        // way.
        EXPECT_GT(blanks, 500);
        EXPECT_EQ(blanks + whole, 1000);
    }
}

TEST(MakeQuestion, BlankIsNeverPlacedInAnEquationThatRoundingMadeFalse) {
    FakeSettings settings;
    settings.on.insert(Switch::FillInBlank);
    settings.only(1, 3);
    settings.range(1, "7", "7");
    settings.range(2, "4", "4");
    settings.decimals = "0";
    RandomGenerator random(9);
    QuestionMaker maker(settings, random);
    Question question;
    // Both operands are fixed, so the only possible question is 7÷4, and asking for a blank must
    // still give none.
    ASSERT_EQ(maker.makeQuestion(question, true), MakeOutcome::Made);
    // 7÷4 is 1.75, shown as 2: "？÷4＝2" or "7÷？＝2" would be false.
    EXPECT_EQ(question.displayText, "7÷4");
    EXPECT_EQ(question.blank, 0);
    EXPECT_EQ(expectedText(question), "2");
}

TEST(MakeQuestion, NoExpectedTextHoldsAnExponent) {
    const std::pair<const char*, const char*> ranges[] = {
        {"0.00001", "0.00009"}, {"100000000", "999999999"}, {"0.001", "2000000"}};
    // Accepts an optional minus sign, digits and an optional fraction ending in a non-zero digit:
    // no exponent, no trailing zero and no bare point.
    const std::regex positional(R"(^-?\d+(\.\d*[1-9])?$)");
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(std::string(low) + ".." + high);
        FakeSettings settings;
        settings.range(1, low, high);
        settings.range(2, low, high);
        // With 9 decimals, tiny products such as 1e-10 round to 0 while products of nine-digit
        // operands reach about 1e18, so both ends of positional writing are exercised.
        settings.decimals = "9";
        RandomGenerator random(11);
        QuestionMaker maker(settings, random);
        Question question;
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
            ASSERT_TRUE(std::regex_match(question.expectedText, positional))
                << question.displayText << " expects " << question.expectedText;
        }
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
    // With the fake's default decimals, 1÷3 is 0.33; changing the setting on the same maker
    // changes the next answer to 0.3333.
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
    // The same sum twice gives identical held bytes, and the held form of 5 is not the plain text
    // "5".
    EXPECT_EQ(first.heldAnswer, second.heldAnswer);
    EXPECT_NE(first.heldAnswer, "5");
}

TEST(MakeQuestion, ImpossibleSettingsGiveUpAndLeaveTheQuestionAlone) {
    const std::pair<const char*, std::function<void(FakeSettings&)>> cases[] = {
        {"empty operator set 2 met in mixed mode",
         [](FakeSettings& s) {
             s.on.insert(Switch::MixedMode);
             // operators is indexed from 0 while only and range count sets from 1, so operators[1]
             // is set 2; clearing it all leaves mixed mode without operators for that set.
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
        {"bound beyond 64 bits", [](FakeSettings& s) { s.range(2, "1", "1e20"); }},
    };
    for (const auto& [name, setUp] : cases) {
        SCOPED_TRACE(name);
        FakeSettings settings;
        setUp(settings);
        RandomGenerator random(3);
        QuestionMaker maker(settings, random);
        Question question;
        // The sentinels prove that a failed call leaves every field of the question as it was.
        question.displayText = "4×4";
        question.heldAnswer = "kept";
        EXPECT_EQ(maker.makeQuestion(question, true), MakeOutcome::NoQuestionPossible);
        EXPECT_EQ(question.displayText, "4×4");
        EXPECT_EQ(question.heldAnswer, "kept");
    }
}

// Recorded from the maker as it was before the answer range, 不出重复的题 and
// the column rules existed: with all of them off, every draw is the same.
TEST(MakeQuestion, WithoutRulesTheSameSeedGivesTheRecordedQuestions) {
    const std::pair<const char*, std::function<void(FakeSettings&)>> cases[] = {
        {"defaults", [](FakeSettings&) {}},
        {"mixed-brackets-decimals-switches",
         [](FakeSettings& s) {
             s.on = {Switch::MixedMode, Switch::PositiveOnly, Switch::IntegerOnly};
             s.percent = 100;
             s.range(1, "0.5", "9.5");
             s.range(2, "1", "9.5");
             s.range(3, "0.5", "9");
         }},
        {"blanks-mixed-negatives",
         [](FakeSettings& s) {
             s.on = {Switch::MixedMode, Switch::FillInBlank};
             s.percent = 50;
             s.range(1, "0", "20");
             s.range(2, "-5", "9");
             s.range(3, "1", "12");
             s.decimals = "1";
         }},
        {"whole-quotients",
         [](FakeSettings& s) {
             s.only(1, 3);
             s.range(1, "1", "99");
             s.range(2, "1", "9");
             s.on = {Switch::IntegerOnly, Switch::FillInBlank};
         }},
        {"decimal-sums-and-differences",
         [](FakeSettings& s) {
             // operators[0] is set 1, and clearing its × and ÷ leaves only sums and differences.
             s.operators[0][2] = false;
             s.operators[0][3] = false;
             s.range(1, "0.5", "99.5");
             s.range(2, "0.25", "40");
             s.on = {Switch::PositiveOnly};
         }},
    };
    constexpr int questionsPerCase = 200;
    // The path comes from the UNCONSTRAINED_QUESTIONS_TABLE macro; the file holds one line for
    // each question of each case, in the order the cases are listed.
    std::ifstream recorded(UNCONSTRAINED_QUESTIONS_TABLE);
    ASSERT_TRUE(recorded.is_open());
    for (const auto& [name, setUp] : cases) {
        SCOPED_TRACE(name);
        FakeSettings settings;
        setUp(settings);
        // Once through the plain call, once through a run's call with nothing to keep.
        RandomGenerator plainRandom(20260101);
        // Both generators start from the same seed, so any extra draw by the run's call would show
        // up as a different state.
        RandomGenerator runRandom(20260101);
        const QuestionMaker plain(settings, plainRandom);
        const QuestionMaker run(settings, runRandom);
        AskedQuestions asked;
        Question fromPlain;
        Question fromRun;
        for (int i = 0; i < questionsPerCase; ++i) {
            std::string line;
            ASSERT_TRUE(std::getline(recorded, line));
            // i > 0 keeps the first question of each case free of blanks and allows them after
            // that, matching how the table was made.
            ASSERT_EQ(plain.makeQuestion(fromPlain, i > 0), MakeOutcome::Made);
            ASSERT_EQ(run.makeQuestion(fromRun, i > 0, asked), MakeOutcome::Made);
            // A table line is the case name, the generator state after the question, the display
            // text and the expected text, separated by tabs.
            const std::string made = std::string(name) + "\t" +
                                     std::to_string(plainRandom.state()) + "\t" +
                                     fromPlain.displayText + "\t" + fromPlain.expectedText;
            ASSERT_EQ(made, line) << "question " << i;
            ASSERT_EQ(runRandom.state(), plainRandom.state());
            ASSERT_EQ(fromRun.displayText, fromPlain.displayText);
            ASSERT_EQ(fromRun.heldAnswer, fromPlain.heldAnswer);
        }
        // With none of the rules on, the run's call kept no question in asked.
        EXPECT_EQ(asked.size(), 0u);
    }
    std::string extra;
    // The table must hold exactly five cases of 200 lines each, with nothing left over.
    EXPECT_FALSE(std::getline(recorded, extra));
}

}  // namespace
}  // namespace xiaoxi
