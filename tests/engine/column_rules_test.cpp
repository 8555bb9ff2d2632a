/*
 * Checks the column-arithmetic rules for carrying in sums and borrowing in differences. Digit
 * columns are aligned on the decimal point. Single pairs of operand texts are judged first, then
 * whole questions step by step in working order. Finally, questions from the maker are checked
 * against an independent digit-sum test. Negative or unreadable operands fall outside column
 * arithmetic.
 */
#include "engine/column_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/question_maker.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

// Nothing: column arithmetic does not apply.
struct ColumnCase {
    const char* first;
    const char* second;
    std::optional<bool> expected;
};

TEST(ColumnRules, AdditionCarriesInAnyColumnAlignedOnThePoint) {
    // Columns align on the point. For 0.05 + 0.5 the hundredths give 5 + 0 and the tenths 0 + 5,
    // so there is no carry. For 1.25 + 0.75 the hundredths give 5 + 5, so it carries. A negative,
    // empty or lone-point operand gives nullopt.
    const ColumnCase cases[] = {
        {"8", "5", true},          {"12", "7", false},         {"0.5", "0.7", true},
        {"0.5", "0.4", false},     {"95", "5", true},          {"0.05", "0.5", false},
        {"1.25", "0.75", true},    {"99", "0", false},         {"0", "0", false},
        {"123", "877", true},      {"40.6", "9.3", false},     {"4.06", "0.3", false},
        {"250", "750", true},      {"10", "90", true},         {"-3", "5", std::nullopt},
        {"5", "-3", std::nullopt}, {"abc", "1", std::nullopt}, {"", "1", std::nullopt},
        {".", "1", std::nullopt},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "＋" + c.second);
        EXPECT_EQ(additionCarries(c.first, c.second), c.expected);
    }
}

TEST(ColumnRules, SubtractionBorrowsWhereATopDigitIsSmaller) {
    // For 0.5 − 0.25, written 0.50 − 0.25, the hundredths 0 < 5 borrow. For 7.25 − 7.20 no column
    // borrows. A difference that would be negative, such as 3 − 5 or 0.4 − 0.45, gives nullopt.
    const ColumnCase cases[] = {
        {"15", "8", true},         {"18", "5", false},
        {"1.2", "0.5", true},      {"100", "1", true},
        {"5", "5", false},         {"0.5", "0.25", true},
        {"10.5", "0.5", false},    {"20", "11", true},
        {"0.9", "0.45", true},     {"99", "99", false},
        {"1000", "999", true},     {"7.25", "7.2", false},
        {"3", "5", std::nullopt},  {"0.4", "0.45", std::nullopt},
        {"-3", "1", std::nullopt}, {"8", "-1", std::nullopt},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "－" + c.second);
        EXPECT_EQ(subtractionBorrows(c.first, c.second), c.expected);
    }
}

// Builds a two-operand question from texts only. The column rules read these fields and no other.
Question twoOperands(const char* first, const char* sign, const char* second) {
    Question q;
    q.operand1 = first;
    q.operator1 = sign;
    q.operand2 = second;
    return q;
}

// first sign1 second sign2 third, with brackets around the pair `bracketed`
// (1: the first two, 2: the last two, 0: none).
Question threeOperands(const char* first, const char* sign1, const char* second, const char* sign2,
                       const char* third, int bracketed) {
    Question q = twoOperands(first, sign1, second);
    q.operator2 = sign2;
    // Exactly one bracket pair is written. The first pair is set when bracketed is 1, otherwise
    // the second. With bracketed 0 the second pair gets empty strings.
    q.operand3 = third;
    (bracketed == 1 ? q.open1 : q.open2) = bracketed == 0 ? "" : "(";
    (bracketed == 1 ? q.close1 : q.close2) = bracketed == 0 ? "" : ")";
    return q;
}

TEST(ColumnRules, EveryStepIsJudgedInTheOrderTheQuestionIsWorked) {
    using R = ColumnRule;
    struct Case {
        const char* name;
        Question question;
        // How many operands the question uses, two or three.
        int operands;
        ColumnRule carry;
        ColumnRule borrow;
        bool holds;
    };
    // Products and quotients are judged by no rule, but their results feed later steps. For
    // example, 1 ÷ 4 gives 0.25, and 0.25 + 0.8 carries. A step with a negative operand or result
    // fails any rule that is not Any, whether that rule is Required or Forbidden. A result with no
    // finite decimal fails too. A question with no sum or difference step meets even Required
    // rules.
    const Case cases[] = {
        {"carrying sum", twoOperands("8", "＋", "5"), 2, R::Required, R::Any, true},
        {"plain sum must carry", twoOperands("12", "＋", "7"), 2, R::Required, R::Any, false},
        {"plain sum must not carry", twoOperands("12", "＋", "7"), 2, R::Forbidden, R::Any, true},
        {"carry rule ignores a difference", twoOperands("18", "－", "5"), 2, R::Required, R::Any,
         true},
        {"borrow rule ignores a sum", twoOperands("8", "＋", "5"), 2, R::Any, R::Forbidden, true},
        {"product needs no column rule", twoOperands("6", "×", "3"), 2, R::Required, R::Required,
         true},
        {"negative operand obeys no rule", twoOperands("5", "＋", "(-3)"), 2, R::Forbidden, R::Any,
         false},
        {"negative operand under 不限", twoOperands("5", "＋", "(-3)"), 2, R::Any, R::Any, true},
        {"negative difference obeys no rule", twoOperands("3", "－", "5"), 2, R::Any, R::Forbidden,
         false},
        {"left to right: 8＋5 carries, 13－6 borrows", threeOperands("8", "＋", "5", "－", "6", 0),
         3, R::Required, R::Required, true},
        {"13－3 does not borrow", threeOperands("8", "＋", "5", "－", "3", 0), 3, R::Required,
         R::Required, false},
        {"product first: 2＋12 does not carry", threeOperands("2", "＋", "3", "×", "4", 0), 3,
         R::Forbidden, R::Any, true},
        {"product first: 2＋12 must carry", threeOperands("2", "＋", "3", "×", "4", 0), 3,
         R::Required, R::Any, false},
        {"bracket first: 5＋7 carries", threeOperands("2", "×", "5", "＋", "7", 2), 3, R::Required,
         R::Any, true},
        {"negative step inside brackets", threeOperands("6", "－", "8", "×", "2", 1), 3, R::Any,
         R::Required, false},
        {"same under 不能退位", threeOperands("6", "－", "8", "×", "2", 1), 3, R::Any, R::Forbidden,
         false},
        {"a third has no finite decimal", threeOperands("1", "÷", "3", "＋", "1", 0), 3,
         R::Forbidden, R::Any, false},
        {"a quarter does: 0.25＋0.8 carries", threeOperands("1", "÷", "4", "＋", "0.8", 0), 3,
         R::Required, R::Any, true},
        {"products only", threeOperands("2", "×", "3", "÷", "4", 0), 3, R::Required, R::Required,
         true},
        {"both steps must carry", threeOperands("1", "＋", "2", "＋", "9", 0), 3, R::Required,
         R::Any, false},
        {"both steps carry", threeOperands("5", "＋", "6", "＋", "9", 0), 3, R::Required, R::Any,
         true},
    };
    const ExpressionEvaluator evaluator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnRulesHold(c.question, c.operands, c.carry, c.borrow, evaluator), c.holds);
    }
}

// The sum of the decimal digits: a＋b carries exactly when the digit sums of
// a and b add up to more than that of a＋b (each carry loses 9).
int digitSum(long n) {
    int sum = 0;
    for (; n > 0; n /= 10) {
        sum += static_cast<int>(n % 10);
    }
    return sum;
}

bool carriesByDigitSums(long a, long b) {
    // For 8 + 5: 8 + 5 = 13, against digit sum 1 + 3 = 4 of 13, so it carries. For 12 + 7: 3 + 7 =
    // 10 equals the digit sum of 19, so no carry. Only nonnegative values count, since digitSum
    // gives 0 for n <= 0.
    return digitSum(a) + digitSum(b) != digitSum(a + b);
}

// Whole numbers of tenths, for operands with at most one decimal.
long tenths(const std::string& text) {
    // Rounding removes binary error. "0.3" gives 2.999… times 10, and lround turns it into 3.
    return std::lround(std::stod(text) * 10);
}

TEST(ColumnRules, MadeQuestionsObeyTheRules) {
    struct Case {
        const char* name;
        int operatorIndex;
        const char* low;
        const char* high;
        ColumnRule carry;
        ColumnRule borrow;
        bool happens;
    };
    const Case cases[] = {
        {"must carry", 0, "0", "99", ColumnRule::Required, ColumnRule::Any, true},
        {"must not carry", 0, "0", "99", ColumnRule::Forbidden, ColumnRule::Any, false},
        {"must borrow", 1, "0", "99", ColumnRule::Any, ColumnRule::Required, true},
        {"must not borrow", 1, "0", "99", ColumnRule::Any, ColumnRule::Forbidden, false},
        {"decimals must carry", 0, "0.1", "9.9", ColumnRule::Required, ColumnRule::Any, true},
        {"decimals must not borrow", 1, "0.1", "9.9", ColumnRule::Any, ColumnRule::Forbidden,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettings settings;
        settings.only(1, c.operatorIndex);
        settings.range(1, c.low, c.high);
        settings.range(2, c.low, c.high);
        settings.decimals = "1";
        settings.rules.carry = c.carry;
        settings.rules.borrow = c.borrow;
        RandomGenerator random(404);
        QuestionMaker maker(settings, random);
        Question question;
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
            const long a = tenths(question.operand1);
            const long b = tenths(question.operand2);
            const bool happens =
                c.operatorIndex == 0 ? carriesByDigitSums(a, b) : carriesByDigitSums(a - b, b);
            // digitSum ignores values below zero, so the values fed to it must be nonnegative. For
            // differences this also shows no negative result was made.
            ASSERT_GE(c.operatorIndex == 0 ? b : a - b, 0) << question.displayText;
            ASSERT_EQ(happens, c.happens) << question.displayText;
        }
    }
}

TEST(ColumnRules, BorrowRuleLeavesSumsAlone) {
    FakeSettings settings;
    settings.operators[0][2] = false;
    settings.operators[0][3] = false;
    settings.range(1, "0", "99");
    settings.range(2, "0", "99");
    settings.on.insert(Switch::PositiveOnly);
    // Only borrowing is forbidden. Sums must still appear, and many of them must carry, which
    // shows the borrow rule leaves sums unconstrained.
    settings.rules.borrow = ColumnRule::Forbidden;
    RandomGenerator random(17);
    QuestionMaker maker(settings, random);
    Question question;
    int sums = 0;
    int carryingSums = 0;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(maker.makeQuestion(question, false), MakeOutcome::Made);
        const long a = std::stol(question.operand1);
        const long b = std::stol(question.operand2);
        if (question.operator1 == "＋") {
            ++sums;
            carryingSums += carriesByDigitSums(a, b) ? 1 : 0;
        } else {
            ASSERT_FALSE(carriesByDigitSums(a - b, b)) << question.displayText;
        }
    }
    EXPECT_GT(sums, 300);
    EXPECT_GT(carryingSums, 100);
}

}  // namespace
}  // namespace xiaoxi
