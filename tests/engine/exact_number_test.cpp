/*
 * Checks that roundTo rounds an exact rational half away from zero to a given count of decimals.
 * It also checks that decimalText writes the result positionally, without trailing zeros, a minus
 * zero or an exponent. A count of zero or below rounds to ones, tens or hundreds, and extreme
 * counts stay bounded. A table of texts with independently computed answers ties evaluation,
 * rounding and writing together.
 */
#include "engine/exact_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/expression_evaluator.h"

namespace xiaoxi {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

struct RoundCase {
    std::string name;
    std::string value;  // a fraction "p/q" or a whole number
    std::int32_t decimals;
    std::string expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.name;
}

class RoundToTest : public testing::TestWithParam<RoundCase> {};

// 163995/1000 is 163.995, which rounds half away to 164.00 and is written "164". Per the rows
// below, kIntMax keeps at most 100 decimals and kIntMin rounds to 0.
TEST_P(RoundToTest, RoundsTheExactValueHalfAwayFromZero) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(decimalText(roundTo(ExactNumber(c.value), c.decimals)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToTest,
    testing::Values(
        // Exact halves that products and sums of decimals land on.
        RoundCase{"ProductOnAHalf", "163995/1000", 2, "164"},             // 1.95 × 84.1
        RoundCase{"AnotherProductOnAHalf", "77865/1000", 2, "77.87"},     // 8.7 × 8.95
        RoundCase{"NegativeFactorsOnAHalf", "730235/1000", 2, "730.24"},  // (−78.1) × (−9.35)
        RoundCase{"DifferenceOnAHalf", "999335/1000", 2, "999.34"},       // 1004.035 − 4.7
        RoundCase{"StoredLowHalf", "2675/1000", 2, "2.68"},
        RoundCase{"HalfNearOne", "1005/1000", 2, "1.01"},
        RoundCase{"EighthToHundredths", "1/8", 2, "0.13"}, RoundCase{"HalfToWhole", "5/2", 0, "3"},
        RoundCase{"NegativeHalfToWhole", "-5/2", 0, "-3"},
        RoundCase{"JustBelowAHalf", "4999999999995/10000000000000", 0, "0"},
        RoundCase{"HalfAtFifteenDigits", "1234567890123455/10", 0, "123456789012346"},
        // Repeating decimals.
        RoundCase{"OneThird", "1/3", 2, "0.33"}, RoundCase{"TwoThirds", "2/3", 2, "0.67"},
        RoundCase{"NegativeThird", "-1/3", 2, "-0.33"}, RoundCase{"ThirdToWhole", "1/3", 0, "0"},
        RoundCase{"EveryKeptDecimal", "40000/3", 9, "13333.333333333"},
        RoundCase{"FewerDecimalsThanKept", "1/4", 9, "0.25"},
        // Positional texts, never an exponent.
        RoundCase{"LargeProduct", "152415677625363/1000", 2, "152415677625.36"},
        RoundCase{"SmallValue", "1/100000", 5, "0.00001"},
        RoundCase{"SmallValueRoundsAway", "1/100000", 4, "0"},
        RoundCase{"LargeWhole", "1000000000000000", 2, "1000000000000000"},
        RoundCase{"NegativeToZeroIsNotMinusZero", "-4/1000", 2, "0"},
        RoundCase{"Zero", "0", 2, "0"},
        // Zero and negative counts round to ones, tens, hundreds.
        RoundCase{"Tens", "123456/1000", -1, "120"}, RoundCase{"HundredsHalf", "150", -2, "200"},
        RoundCase{"NegativeTens", "-155", -1, "-160"}, RoundCase{"TensOfFiftySix", "56", -1, "60"},
        RoundCase{"UnitAboveTwiceTheValue", "499", -3, "0"},
        RoundCase{"UnitJustAtHalf", "500", -3, "1000"},
        // Counts nobody types stay bounded.
        RoundCase{"MostDecimalsOfAQuarter", "1/4", kIntMax, "0.25"},
        RoundCase{"MostDecimalsOfAThird", "1/3", kIntMax, "0." + std::string(100, '3')},
        RoundCase{"MostNegativeCount", "15/2", kIntMin, "0"}),
    [](const testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

TEST(DecimalNumberTest, WholenessAndValueAreExact) {
    // The value is the integer times 10 to the minus scale, so {300, 2} is 3 and {-25, 1} is −5/2.
    const DecimalNumber three{300, 2};
    const DecimalNumber almostThree{300000001, 8};
    EXPECT_TRUE(isWholeNumber(three));
    EXPECT_FALSE(isWholeNumber(almostThree));
    EXPECT_TRUE(isWholeNumber(roundTo(ExactNumber("3000000000"), 2)));
    EXPECT_EQ(exactValue(three), ExactNumber(3));
    EXPECT_EQ(exactValue(DecimalNumber{-25, 1}), ExactNumber("-5/2"));
}

// Question texts with answers worked out by Python's fractions (see
// data/make_exact_answers.py): evaluation, rounding and writing together must
// give the same text for every row.
TEST(ExactAnswersTable, EveryAnswerMatchesTheIndependentComputation) {
    std::ifstream table(EXACT_ANSWERS_TABLE);
    ASSERT_TRUE(table.is_open()) << EXACT_ANSWERS_TABLE;
    const ExpressionEvaluator evaluator;
    int rows = 0;
    int wrong = 0;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string text;
        std::int32_t decimals = 0;
        std::string expected;
        // Each row holds the question text, a tab, the decimal count and the expected text.
        ASSERT_TRUE(std::getline(fields, text, '\t') && fields >> decimals >> expected) << line;
        ++rows;
        const std::optional<ExactNumber> value = evaluator.evaluate(text);
        const std::string got = value ? decimalText(roundTo(*value, decimals)) : "(none)";
        // Every wrong row is counted, but only the first 10 are reported so a broken build does
        // not flood the output.
        if (got != expected && ++wrong <= 10) {
            ADD_FAILURE() << text << " with " << decimals << " decimals gave " << got
                          << ", expected " << expected;
        }
    }
    // The row count guards against a truncated or partly read table passing silently.
    EXPECT_EQ(rows, 3000);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace xiaoxi
