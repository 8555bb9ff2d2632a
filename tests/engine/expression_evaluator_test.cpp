#include "engine/expression_evaluator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace xiaoxi {
namespace {

struct EvaluationCase {
    const char* name;
    std::string_view input;
    std::string_view expected;
};

class EvaluateTest : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluateTest, GivesTheScriptLanguagesText) {
    EXPECT_EQ(ExpressionEvaluator().evaluate(GetParam().input), GetParam().expected);
}

const EvaluationCase kEvaluationCases[] = {
    // Order of operations.
    {"SubtractionIsLeftToRight", "8-4-2", "2"},
    {"DivisionIsLeftToRight", "8/4/2", "1"},
    {"MultiplicationBeforeAddition", "2+3*4", "14"},
    {"DivisionBeforeSubtraction", "9-6/3", "7"},
    {"MixedChainLeftToRight", "2*3-4/8+1", "6.5"},
    {"UnaryMinusBindsBeforeProduct", "-2*3", "-6"},
    // Texts as the question generator writes them.
    {"PlainProduct", "7*3", "21"},
    {"BracketedSumTimesOperand", "(2.5-1)*4", "6"},
    {"OperandDividedByBracketedDifference", "8/(4-2)", "4"},
    {"DivisionByBracketedNegative", "6/(-2)", "-3"},
    {"NegativeFirstOperandPlusBracketedNegative", "-3+(-2)", "-5"},
    {"MinusBracketedNegative", "5-(-3)", "8"},
    {"RealDivision", "7/2", "3.5"},
    {"SmallExponentOperand", "1e-005+1", "1.00001"},
    {"LargeExponentOperand", "1e+013*2", "20000000000000"},
    {"NegativeExponentOperand", "-1e-005*4", "-0.00004"},
    // Other literal and spacing forms the script language reads.
    {"UppercaseExponent", "2.5E2", "250"},
    {"UnsignedExponent", "1e3/8", "125"},
    {"PointWithoutFraction", "3.*2", "6"},
    {"PointWithoutInteger", ".5+1", "1.5"},
    {"UnaryPlus", "+4-1", "3"},
    {"SignsSeparatedBySpace", "5- -3", "8"},
    {"MixedSigns", "5-+3", "2"},
    {"SpacesAroundTokens", "  ( 1 + 2 ) * 3  ", "9"},
    {"NestedBrackets", "((((1+1))*((2))))", "4"},
    {"LiteralBeyondLargestDoubleDividesToZero", "1/1e400", "0"},
    {"LiteralBelowSmallestDoubleIsZero", "1e-400+2", "2"},
    // Text of the result as the script language writes it.
    {"ShortestRoundTripOfInexactSum", "0.1+0.2", "0.30000000000000004"},
    {"OneThird", "1/3", "0.3333333333333333"},
    {"TwoThirds", "2/3", "0.6666666666666666"},
    {"FractionGetsLeadingZero", "1/4", "0.25"},
    {"NegativeFraction", "-1/8", "-0.125"},
    {"WholeNumberHasNoPoint", "100", "100"},
    {"LargestPositionalNumber", "1e20", "100000000000000000000"},
    {"SmallestPositionalNumber", "0.000001", "0.000001"},
    {"ExponentFormFromTenToThe21", "1e21", "1e+21"},
    {"ExponentFormWithFraction", "1.5e21", "1.5e+21"},
    {"ExponentFormBelowOneMillionth", "1e-7", "1e-7"},
    {"ExponentFormWithFractionBelowOneMillionth", "0.00000015", "1.5e-7"},
    {"NegativeExponentForm", "-2.5e-10", "-2.5e-10"},
    {"NegativeZeroIsWrittenAsZero", "-0*1", "0"},
    {"NegativeZeroFromDivision", "0/(-5)", "0"},
    {"LargestDouble", "1.7976931348623157e308", "1.7976931348623157e+308"},
    {"SmallestDouble", "5e-324", "5e-324"},
    // Values that are not finite numbers.
    {"DivisionByZero", "1/0", ""},
    {"NegativeDivisionByZero", "-1/0", ""},
    {"ZeroDividedByZero", "0/0", ""},
    {"ProductOverflows", "1e308*10", ""},
    {"LiteralBeyondLargestDouble", "1e400", ""},
    // Texts that cannot be evaluated.
    {"Empty", "", ""},
    {"OnlySpaces", "   ", ""},
    {"MissingRightOperand", "1+", ""},
    {"MissingLeftOperand", "*2", ""},
    {"TrailingGarbage", "2+3x", ""},
    {"TwoNumbersInARow", "1 2", ""},
    {"UnclosedBracket", "(1+2", ""},
    {"UnopenedBracket", "1+2)", ""},
    {"EmptyBrackets", "()", ""},
    {"BracketAfterNumber", "2(3)", ""},
    {"LoneDecimalPoint", ".", ""},
    {"TwoDecimalPoints", "1.2.3", ""},
    {"ExponentWithoutDigits", "1e", ""},
    {"ExponentSignWithoutDigits", "1e+", ""},
    {"DecrementToken", "5--3", ""},
    {"IncrementToken", "5++3", ""},
    {"PowerOperator", "2**3", ""},
    {"LeadingZeroWouldBeOctal", "010+1", ""},
    {"InfinityWord", "inf", ""},
    {"NanWord", "nan", ""},
    {"HexadecimalLiteral", "0x10", ""},
    {"CommaAsDecimalPoint", "2,5", ""},
    {"FullWidthPlus", "1\uFF0B2", ""},
    {"FullWidthDigit", "\uFF11", ""},
    {"EmbeddedZeroByte", std::string_view("1\0+2", 4), ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, EvaluateTest, ::testing::ValuesIn(kEvaluationCases),
                         [](const ::testing::TestParamInfo<EvaluationCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(EvaluateNestingTest, ModerateNestingIsEvaluated) {
    const int depth = 100;
    const std::string text = std::string(depth, '(') + "6" + std::string(depth, ')') + "/4";
    EXPECT_EQ(ExpressionEvaluator().evaluate(text), "1.5");
}

TEST(EvaluateNestingTest, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    const int depth = 100000;
    const ExpressionEvaluator evaluator;
    EXPECT_EQ(evaluator.evaluate(std::string(depth, '(')), "");
    EXPECT_EQ(evaluator.evaluate(std::string(depth, '(') + "1" + std::string(depth, ')')), "");
    std::string signs;
    for (int i = 0; i < depth; ++i) {
        signs += "- ";
    }
    EXPECT_EQ(evaluator.evaluate(signs + "1"), "");
}

double readBack(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, std::errc{}) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

struct Operand {
    std::string_view text;
    double value;
};

// The result text must read back to exactly the double the arithmetic gave,
// or a rounded answer could differ from the one the script language gives.
TEST(EvaluateRoundTripTest, ResultTextReadsBackToTheExactValue) {
    const Operand operands[] = {{"1", 1},         {"3", 3},
                                {"7", 7},         {"0.1", 0.1},
                                {"0.2", 0.2},     {"2.5", 2.5},
                                {"-4.75", -4.75}, {"9.99", 9.99},
                                {"1e-005", 1e-5}, {"123456.789", 123456.789},
                                {"1e+013", 1e13}, {"0.000123", 0.000123}};
    const ExpressionEvaluator evaluator;
    for (const Operand& left : operands) {
        for (const Operand& right : operands) {
            const std::string leftText(left.text);
            const std::string rightText = "(" + std::string(right.text) + ")";
            const std::pair<std::string, double> evaluations[] = {
                {leftText + "+" + rightText, left.value + right.value},
                {leftText + "-" + rightText, left.value - right.value},
                {leftText + "*" + rightText, left.value * right.value},
                {leftText + "/" + rightText, left.value / right.value},
            };
            for (const auto& [expression, value] : evaluations) {
                const std::string result = evaluator.evaluate(expression);
                ASSERT_FALSE(result.empty()) << expression;
                EXPECT_EQ(readBack(result), value) << expression << " gave " << result;
            }
        }
    }
}

}  // namespace
}  // namespace xiaoxi
