/*
 * Checks the built-in grade presets end to end. Each preset is applied to FakeSettings the way the
 * window would apply it, must pass validateSettings, and feeds a QuestionMaker. For each named
 * preset, every question is checked against a predicate written from what the name promises, using
 * whole-number arithmetic on the display and expected texts. Presets that forbid repeats are run
 * with AskedQuestions until the maker reports AllQuestionsAsked, and the questions seen must equal
 * a set enumerated by brute force. describePreset output is checked line by line against the
 * preset's fields.
 */
#include "engine/grade_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/asked_questions.h"
#include "engine/question_maker.h"
#include "engine/settings_validation.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

// Returns the first preset with that exact name, or nullptr when none has it.
const GradePreset* presetNamed(const std::string& name) {
    for (const GradePreset& preset : gradePresets()) {
        if (preset.name == name) {
            return &preset;
        }
    }
    return nullptr;
}

// Zero or negative input gives 0, which is enough here since the operands checked are never
// negative.
int digitSum(long n) {
    int sum = 0;
    for (; n > 0; n /= 10) {
        sum += static_cast<int>(n % 10);
    }
    return sum;
}

// a＋b carries exactly when some 9 is lost from the digit sums.
bool carries(long a, long b) {
    // Each carry turns 10 in one column into 1 in the next, so the digit sum drops by 9. For
    // example, 8＋5 gives 8＋5=13 against digitSum(13)=4, so it carries. 12＋3 gives 3＋3=6 against
    // digitSum(15)=6, so it does not.
    return digitSum(a) + digitSum(b) != digitSum(a + b);
}

// a－b borrows exactly when (a－b)＋b carries.
bool borrows(long a, long b) {
    // For example, 15－7 checks carries(8, 7): 8＋7 = 15, and 15 against 6 means a borrow.
    return carries(a - b, b);
}

bool isWholeText(const std::string& text) {
    return std::regex_match(text, std::regex(R"(-?\d+)"));
}

long whole(const std::string& text) {
    return std::stol(text);
}

bool within(long value, long low, long high) {
    return value >= low && value <= high;
}

// Whole numbers of tenths of a text with at most one decimal; -1 for any other.
long tenths(const std::string& text) {
    if (!std::regex_match(text, std::regex(R"(\d+(\.\d)?)"))) {
        return -1;
    }
    // Rounded so that products such as 2.3×10, which is not exact in floating point, land on 23.
    // Examples: "6" gives 60, "2.5" gives 25, and "6.05" or "-1" gives -1.
    return std::lround(std::stod(text) * 10);
}

bool hasOneDecimal(const std::string& text) {
    return std::regex_match(text, std::regex(R"(\d+\.\d)"));
}

struct TwoWhole {
    long a;
    std::string sign;
    long b;
    long answer;
};

// A two-operand question of whole numbers, or nothing when it has other numbers.
std::optional<TwoWhole> twoWhole(const Question& q) {
    // The display must be exactly operand1, operator1 and operand2 run together. This rejects
    // questions with brackets, a blank or a bracketed negative such as "(-3)".
    if (!isWholeText(q.operand1) || !isWholeText(q.operand2) || !isWholeText(q.expectedText) ||
        q.displayText != q.operand1 + q.operator1 + q.operand2) {
        return std::nullopt;
    }
    return TwoWhole{whole(q.operand1), q.operator1, whole(q.operand2), whole(q.expectedText)};
}

bool sumOrDifferenceWithin(const Question& q, long high) {
    const std::optional<TwoWhole> t = twoWhole(q);
    // All three numbers must lie in 0 to high, so a difference below zero fails.
    if (!t || !within(t->a, 0, high) || !within(t->b, 0, high) || !within(t->answer, 0, high)) {
        return false;
    }
    return (t->sign == "＋" && t->answer == t->a + t->b) ||
           (t->sign == "－" && t->answer == t->a - t->b);
}

// 十几加几 without carrying.
bool teenPlusOnesWithoutCarrying(const Question& q) {
    const std::optional<TwoWhole> t = twoWhole(q);
    return t && t->sign == "＋" && within(t->a, 10, 19) && within(t->b, 1, 9) &&
           t->answer == t->a + t->b && t->answer <= 20 && !carries(t->a, t->b);
}

// 9、8、7…加几: two one-digit numbers adding to 11 to 18.
bool onesAddingPastTen(const Question& q) {
    const std::optional<TwoWhole> t = twoWhole(q);
    return t && t->sign == "＋" && within(t->a, 2, 9) && within(t->b, 2, 9) &&
           t->answer == t->a + t->b && within(t->answer, 11, 18) && carries(t->a, t->b);
}

// 十几减几 with borrowing.
bool teenMinusOnesBorrowing(const Question& q) {
    const std::optional<TwoWhole> t = twoWhole(q);
    // For example, 15－7 passes because it is in range and borrows. 15－3 fails because 5−3 needs no
    // borrow.
    return t && t->sign == "－" && within(t->a, 11, 18) && within(t->b, 2, 9) &&
           t->answer == t->a - t->b && t->answer >= 0 && borrows(t->a, t->b);
}

bool product(const Question& q, long lowA, long highA, long lowB, long highB) {
    const std::optional<TwoWhole> t = twoWhole(q);
    return t && t->sign == "×" && within(t->a, lowA, highA) && within(t->b, lowB, highB) &&
           t->answer == t->a * t->b;
}

bool timesTableQuotient(const Question& q) {
    const std::optional<TwoWhole> t = twoWhole(q);
    // Checked by multiplication, so only exact division passes. For example, 56÷7 answers 8 since
    // 56 = 7×8.
    return t && t->sign == "÷" && within(t->b, 1, 9) && within(t->answer, 1, 9) &&
           t->a == t->b * t->answer;
}

// Numbers of one decimal from 0.1 to 9.9, where a drawn 6.0 is written 6.
bool oneDecimalSumOrDifference(const Question& q) {
    const long a = tenths(q.operand1);
    const long b = tenths(q.operand2);
    const long answer = tenths(q.expectedText);
    // tenths gives -1 for anything with two decimals, a sign or other text, which puts it outside
    // 1 to 99 and fails the question.
    if (!within(a, 1, 99) || !within(b, 1, 99) || answer < 0 ||
        q.displayText != q.operand1 + q.operator1 + q.operand2) {
        return false;
    }
    return (q.operator1 == "＋" && answer == a + b) || (q.operator1 == "－" && answer == a - b);
}

// (a＋b)×c, (a－b)×c, (a＋b)÷c or (a－b)÷c, worked out exactly in whole numbers.
bool bracketedThreeNumbers(const Question& q) {
    // Digits only, so a negative or decimal operand fails the match.
    const std::regex shape(R"(\((\d+)(＋|－)(\d+)\)(×|÷)(\d+))");
    std::smatch parts;
    if (!std::regex_match(q.displayText, parts, shape) || !isWholeText(q.expectedText)) {
        return false;
    }
    const long a = whole(parts[1]);
    const long b = whole(parts[3]);
    const long c = whole(parts[5]);
    const long inner = parts[2] == "＋" ? a + b : a - b;
    const long answer = whole(q.expectedText);
    // Division is checked as inner == answer×c, so it must be exact. For example, (12＋6)÷3 answers
    // 6 because 18 = 6×3.
    const bool worked = parts[4] == "×" ? answer == inner * c : inner == answer * c;
    return worked && within(answer, 0, 100) && within(a, 1, 20) && within(b, 1, 20) &&
           within(c, 2, 9);
}

const std::map<std::string, std::function<bool(const Question&)>>& whatEachNameSays() {
    // The keys must be preset names. The next test checks each of them exists in gradePresets.
    static const std::map<std::string, std::function<bool(const Question&)>> says = {
        {"10以内加减法", [](const Question& q) { return sumOrDifferenceWithin(q, 10); }},
        {"20以内不进位加法", teenPlusOnesWithoutCarrying},
        {"20以内进位加法", onesAddingPastTen},
        {"20以内退位减法", teenMinusOnesBorrowing},
        {"100以内加减法", [](const Question& q) { return sumOrDifferenceWithin(q, 100); }},
        {"表内乘法", [](const Question& q) { return product(q, 1, 9, 1, 9); }},
        {"表内除法", timesTableQuotient},
        {"两位数乘一位数", [](const Question& q) { return product(q, 10, 99, 2, 9); }},
        {"一位小数加减法", oneDecimalSumOrDifference},
        {"三个数的混合运算（带括号）", bracketedThreeNumbers},
    };
    return says;
}

TEST(GradePresets, EveryNamedPresetIsThereAndValid) {
    std::set<std::string> names;
    for (const GradePreset& preset : gradePresets()) {
        SCOPED_TRACE(preset.name);
        EXPECT_TRUE(names.insert(preset.name).second);
        FakeSettings settings;
        settings.apply(preset);
        EXPECT_EQ(validateSettings(settings), std::nullopt);
    }
    for (const auto& [name, says] : whatEachNameSays()) {
        EXPECT_NE(presetNamed(name), nullptr) << name;
    }
}

TEST(GradePresets, AThousandQuestionsEachDoWhatTheNameSays) {
    for (const auto& [name, says] : whatEachNameSays()) {
        SCOPED_TRACE(name);
        const GradePreset* preset = presetNamed(name);
        ASSERT_NE(preset, nullptr);
        FakeSettings settings;
        settings.apply(*preset);
        RandomGenerator random(2027);
        QuestionMaker maker(settings, random);
        Question question;
        std::set<std::string> distinct;
        for (int i = 0; i < 1000; ++i) {
            // Only the first call passes false as the second argument. Every call must yield a
            // question.
            ASSERT_EQ(maker.makeQuestion(question, i > 0), MakeOutcome::Made);
            ASSERT_TRUE(says(question)) << question.displayText << "＝" << question.expectedText;
            distinct.insert(question.displayText);
        }
        // Not one question over and over: the smallest presets have 36.
        EXPECT_GE(distinct.size(), 36u);
    }
}

// A drawn whole number is written without its decimal; most numbers still show one.
TEST(GradePresets, OneDecimalQuestionsMostlyShowTheirDecimals) {
    FakeSettings settings;
    settings.apply(*presetNamed("一位小数加减法"));
    RandomGenerator random(77);
    QuestionMaker maker(settings, random);
    Question question;
    int bothWithDecimals = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
        // The bool adds 0 or 1. The expectation is about 810 in 1000, and the bound of 700 leaves
        // room for chance.
        bothWithDecimals += hasOneDecimal(question.operand1) && hasOneDecimal(question.operand2);
    }
    // Nine in ten numbers of 0.1 to 9.9 have a decimal, so about 81 % of the questions.
    EXPECT_GT(bothWithDecimals, 700);
}

// Every question the name allows, counted by going through all operands.
struct UsedUpCase {
    const char* name;
    std::function<std::set<std::string>()> all;
};

// Texts are built the way twoWhole expects them shown, a, sign, then b, so they compare directly
// with the display texts.
std::set<std::string> allPairs(long lowA, long highA, long lowB, long highB, const char* sign,
                               const std::function<bool(long, long)>& allowed) {
    std::set<std::string> texts;
    for (long a = lowA; a <= highA; ++a) {
        for (long b = lowB; b <= highB; ++b) {
            if (allowed(a, b)) {
                texts.insert(std::to_string(a) + sign + std::to_string(b));
            }
        }
    }
    return texts;
}

TEST(GradePresets, ARunWithoutRepeatsGivesEveryAllowedQuestionOnce) {
    const UsedUpCase cases[] = {
        // The 36 questions of 9、8、7…加几, and of 十几减9、8…2.
        {"20以内进位加法",
         [] {
             // The wide 0 to 20 ranges are narrowed by the filter. a and b below 10 with a sum
             // above 10 gives 8 questions summing to 11 down to 1 summing to 18, or 36 in all.
             return allPairs(0, 20, 0, 20, "＋",
                             [](long a, long b) { return a < 10 && b < 10 && a + b > 10; });
         }},
        {"20以内不进位加法",
         [] {
             return allPairs(10, 19, 1, 9, "＋", [](long a, long b) { return a % 10 + b < 10; });
         }},
        {"20以内退位减法",
         [] {
             // For a = 11, b runs 2 to 9, giving 8. For a = 18, only b = 9 passes. In all this
             // gives 36, the same count as the adding case.
             return allPairs(11, 18, 0, 20, "－",
                             [](long a, long b) { return b < 10 && a - 10 < b && b > 1; });
         }},
        {"10以内加减法",
         [] {
             std::set<std::string> texts =
                 allPairs(0, 10, 0, 10, "＋", [](long a, long b) { return a + b <= 10; });
             texts.merge(allPairs(0, 10, 0, 10, "－", [](long a, long b) { return a >= b; }));
             return texts;
         }},
        {"表内乘法", [] { return allPairs(1, 9, 1, 9, "×", [](long, long) { return true; }); }},
        {"表内除法",
         [] {
             return allPairs(1, 81, 1, 9, "÷",
                             [](long a, long b) { return a % b == 0 && a / b <= 9; });
         }},
    };
    for (const UsedUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GradePreset* preset = presetNamed(c.name);
        ASSERT_NE(preset, nullptr);
        FakeSettings settings;
        settings.apply(*preset);
        RandomGenerator random(31337);
        QuestionMaker maker(settings, random);
        AskedQuestions asked;
        Question question;
        std::set<std::string> shown;
        MakeOutcome outcome;
        // Every question made must be new. The loop ends on the first outcome other than Made,
        // which must be AllQuestionsAsked, and the questions seen must be the whole enumerated
        // set.
        while ((outcome = maker.makeQuestion(question, true, asked)) == MakeOutcome::Made) {
            ASSERT_TRUE(shown.insert(question.displayText).second) << question.displayText;
        }
        EXPECT_EQ(outcome, MakeOutcome::AllQuestionsAsked);
        EXPECT_EQ(shown, c.all());
    }
}

TEST(GradePresets, DescriptionsNameEverySetting) {
    for (const GradePreset& preset : gradePresets()) {
        SCOPED_TRACE(preset.name);
        const std::string description = describePreset(preset);
        EXPECT_EQ(description.substr(0, description.find('\n')), preset.name);
        EXPECT_NE(description.find(preset.summary), std::string::npos);
        // Only mixed presets use the third range, so only those bounds are required in the
        // description, together with the 第三个数 line.
        const int operands = preset.mixedMode ? 3 : 2;
        for (int i = 0; i < operands; ++i) {
            const std::string bounds = preset.ranges[i].minimum + "～" + preset.ranges[i].maximum;
            EXPECT_NE(description.find(bounds), std::string::npos) << bounds;
        }
        EXPECT_EQ(description.find("第三个数") != std::string::npos, preset.mixedMode);
        EXPECT_EQ(description.find("进位：") != std::string::npos,
                  preset.rules.carry != ColumnRule::Any);
        EXPECT_EQ(description.find("退位：") != std::string::npos,
                  preset.rules.borrow != ColumnRule::Any);
        EXPECT_EQ(description.find("不出重复的题") != std::string::npos, preset.rules.noRepeats);
    }
}

TEST(GradePresets, DescriptionSpellsOutEachSetting) {
    GradePreset carrying = *presetNamed("20以内进位加法");
    EXPECT_EQ(describePreset(carrying),
              "20以内进位加法\n"
              "两个一位数相加，每题都要进位，和是11到18。\n"
              "第一个数：2～9\n"
              "第二个数：2～9\n"
              "运算符：＋\n"
              "答案：11～18，整数，保留0位小数，不是负数\n"
              "进位：必须进位\n"
              "一次练习里不出重复的题，出完为止\n"
              "同时关闭：混合运算，填空");

    GradePreset mixed = *presetNamed("三个数的混合运算（带括号）");
    // A copy is altered so that the bracket, fill-in, answer-limit and borrow lines appear, and
    // lines for the cleared switches drop out.
    mixed.bracketPercent = 30;
    mixed.fillInBlank = true;
    mixed.integerOnly = false;
    mixed.positiveOnly = false;
    mixed.rules = {.answerMaximumText = "50", .borrow = ColumnRule::Forbidden};
    EXPECT_EQ(describePreset(mixed), "三个数的混合运算（带括号）\n" + mixed.summary +
                                         "\n"
                                         "第一个数：1～20\n"
                                         "第二个数：1～20\n"
                                         "第三个数：2～9\n"
                                         "第一个运算符：＋ －\n"
                                         "第二个运算符：× ÷\n"
                                         "括号：约30%的题有\n"
                                         "答案：不大于50，保留2位小数\n"
                                         "退位：不能退位\n"
                                         "答对后的题目可能是填空题");
    // The decimal-places text is still reported next to 整数 for this preset.
    EXPECT_NE(describePreset(*presetNamed("表内除法")).find("整数，保留2位小数"),
              std::string::npos);
}

}  // namespace
}  // namespace xiaoxi
