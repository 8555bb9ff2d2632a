/*
 * Checks that ExpressionEvaluator reads an arithmetic text and returns its exact rational value,
 * or nothing when the text is refused. The table covers operator order, literal forms, exactness
 * beyond doubles and 64 bits, division by zero, oversized values and malformed input. Separate
 * tests bound how deep brackets and unary signs may nest.
 */
#include "engine/expression_evaluator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace xiaoxi {
namespace {

struct EvaluationCase {
    const char* name;
    // A string_view allows an input with an embedded zero byte.
    std::string_view input;
    std::string expected;
};

class EvaluateTest : public ::testing::TestWithParam<EvaluationCase> {};

// The exact value as a fraction "p/q" (a whole number alone), or "" when the
// text is refused.
std::string evaluated(std::string_view input) {
    const std::optional<ExactNumber> value = ExpressionEvaluator().evaluate(input);
    // An empty string stands for a refused text, since no valid value prints as empty.
    return value ? value->str() : "";
}

TEST_P(EvaluateTest, GivesTheExactValue) {
    EXPECT_EQ(evaluated(GetParam().input), GetParam().expected);
}

// "5- -3" is read but "5--3" is refused as one token, and likewise "5++3". "0.007" is read but
// "010" is refused. 1e308 * 10 and 1e-400 * 1e400 stay exact, while 1e1001 and a product of three
// 1e1000 factors are refused.
const EvaluationCase kEvaluationCases[] = {
    // Order of operations.
    {"SubtractionIsLeftToRight", "8-4-2", "2"},
    {"DivisionIsLeftToRight", "8/4/2", "1"},
    {"MultiplicationBeforeAddition", "2+3*4", "14"},
    {"DivisionBeforeSubtraction", "9-6/3", "7"},
    {"MixedChainLeftToRight", "2*3-4/8+1", "13/2"},
    {"UnaryMinusBindsBeforeProduct", "-2*3", "-6"},
    // Texts as the question generator writes them.
    {"PlainProduct", "7*3", "21"},
    {"BracketedSumTimesOperand", "(2.5-1)*4", "6"},
    {"OperandDividedByBracketedDifference", "8/(4-2)", "4"},
    {"DivisionByBracketedNegative", "6/(-2)", "-3"},
    {"NegativeFirstOperandPlusBracketedNegative", "-3+(-2)", "-5"},
    {"MinusBracketedNegative", "5-(-3)", "8"},
    {"RealDivision", "7/2", "7/2"},
    {"SmallOperand", "0.00001+1", "100001/100000"},
    {"ExponentOperand", "1e-005+1", "100001/100000"},
    {"LargeExponentOperand", "1e+013*2", "20000000000000"},
    {"NegativeExponentOperand", "-1e-005*4", "-1/25000"},
    // Other literal and spacing forms the script language reads.
    {"UppercaseExponent", "2.5E2", "250"},
    {"UnsignedExponent", "1e3/8", "125"},
    {"PointWithoutFraction", "3.*2", "6"},
    {"PointWithoutInteger", ".5+1", "3/2"},
    {"UnaryPlus", "+4-1", "3"},
    {"SignsSeparatedBySpace", "5- -3", "8"},
    {"MixedSigns", "5-+3", "2"},
    {"SpacesAroundTokens", "  ( 1 + 2 ) * 3  ", "9"},
    {"NestedBrackets", "((((1+1))*((2))))", "4"},
    {"ZerosAfterThePointAreNotOctal", "0.007*1000", "7"},
    // Exact where doubles are not.
    {"TenthPlusTwoTenths", "0.1+0.2", "3/10"},
    {"ProductOnAHalf", "1.95*84.1", "32799/200"},
    {"LargeProduct", "12345678.9*12345.67", "152415677625363/1000"},
    {"DifferenceOnAHalf", "1004.035-4.7", "199867/200"},
    {"OneThird", "1/3", "1/3"},
    {"ThirdTimesThree", "1/3*3", "1"},
    {"NegativeFraction", "-1/8", "-1/8"},
    // Beyond 64 bits the big rationals take over.
    {"SumBeyondSixtyFourBits", "9223372036854775807+1", "9223372036854775808"},
    {"ProductBeyondSixtyFourBits", "4294967296*4294967296", "18446744073709551616"},
    {"MostNegativeSixtyFourBits", "-9223372036854775807-1", "-9223372036854775808"},
    {"NegatedMostNegative", "-(-9223372036854775807-1)", "9223372036854775808"},
    {"DenominatorBeyondSixtyFourBits", "1/3037000500/3037000500", "1/9223372037000250000"},
    {"LiteralBeyondSixtyFourBits", "123456789012345678901234567890*1",
     "123456789012345678901234567890"},
    {"FineLiteral", "0.0000000000000000000001*3", "3/10000000000000000000000"},
    {"BeyondTheLargestDouble", "1e308*10", "1" + std::string(309, '0')},
    {"BelowTheSmallestDouble", "1e-400*1e400", "1"},
    {"NegativeZeroIsZero", "-0*1", "0"},
    {"ZeroDividedByNegative", "0/(-5)", "0"},
    // Division by zero makes no value.
    {"DivisionByZero", "1/0", ""},
    {"NegativeDivisionByZero", "-1/0", ""},
    {"ZeroDividedByZero", "0/0", ""},
    {"DivisionByAZeroDifference", "6/(9-9)", ""},
    {"DivisionByZeroWithDecimals", "2.5/0.00", ""},
    // Values too large for any question.
    {"PowerOfTenBeyondTheCap", "1e1001", ""},
    {"PowerOfTenBelowTheCap", "1e-1001", ""},
    {"ProductBeyondTheCap", "1e1000*1e1000*1e1000", ""},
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
    // 100 levels of brackets around 6, divided by 4, must still give 3/2.
    const std::string text = std::string(depth, '(') + "6" + std::string(depth, ')') + "/4";
    EXPECT_EQ(evaluated(text), "3/2");
}

TEST(EvaluateNestingTest, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    const int depth = 100000;
    // 100000 levels must be refused, with or without a closed body. A chain of 100000 unary minus
    // signs is refused the same way.
    EXPECT_EQ(evaluated(std::string(depth, '(')), "");
    EXPECT_EQ(evaluated(std::string(depth, '(') + "1" + std::string(depth, ')')), "");
    std::string signs;
    for (int i = 0; i < depth; ++i) {
        signs += "- ";
    }
    EXPECT_EQ(evaluated(signs + "1"), "");
}

}  // namespace
}  // namespace xiaoxi
