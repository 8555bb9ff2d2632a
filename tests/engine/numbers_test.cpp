/*
 * Tests the engine's number text routines against fixed tables of cases. parseNumber reads the
 * longest leading number, in ASCII or full-width forms and after white space, and gives 0 where no
 * number begins. formatNumber writes thirteen significant digits in positional form, formatScaled
 * places a decimal point in a scaled whole number, and truncateToInt keeps the low 32 bits of the
 * whole part. Each table is a parameterized suite whose tests and failure messages are named by
 * the case's name field. A round-trip test ties formatting to parsing, a fixture repeats checks
 * under a comma-decimal C locale, and the comparison helpers are checked against Tolerance.
 */
#include "engine/numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

namespace xiaoxi {
namespace {

// Edge values named once so the tables read plainly; kSmallestSubnormal is the least positive
// double, about 4.94e-324.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();
// A NaN compares unequal even to itself, so the tables only compare what the functions produce
// from kNan, never kNan as an expected value.
const double kNan = std::nan("");

// Digit strings far longer than a double's range of exponents.
constexpr std::size_t kManyZeros = 400;
// Four hundred digits push a number past both ends of a double's decimal exponent range (about 308
// above and 324 below), so the long cases test how digit count and written exponent combine.
const std::string kZeros(kManyZeros, '0');

// Checks the value and the sign of zero.
void expectSameDouble(double actual, double expected) {
    // Equality alone can't tell the zeros apart because -0.0 == 0.0 holds; the signbit check is
    // what makes NegativeZero and NegativeUnderflow differ from their positive forms.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << actual;
}

// The name also becomes the test's suffix, so it must be unique within the table and use only
// letters, digits and underscores.
struct ParseCase {
    std::string name;
    std::string text;
    double expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

// Each case passes its whole text to parseNumber and compares both value and sign with the
// expected double.
TEST_P(ParseNumberTest, ReadsTheLongestLeadingNumber) {
    const ParseCase& c = GetParam();
    expectSameDouble(parseNumber(c.text), c.expected);
}

// The last argument names each instantiated test after its case. Traced examples: "2e3e4" reads
// 2e3 and stops at the second e, giving 2000; "0x10" reads 0 and stops at x; "(-3)" gives 0
// because a bracket starts no number. For LongFractionBackInRange, "0." then 400 zeros then "1" is
// 1e-401, and e400 brings it to 1e-1, so the exponent is applied to the whole digit string rather
// than to a fraction already rounded to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    testing::Values(
        // Plain decimal forms.
        ParseCase{"Empty", "", 0}, ParseCase{"Whole", "42", 42}, ParseCase{"Decimal", "12.5", 12.5},
        ParseCase{"LeadingZeros", "00012", 12}, ParseCase{"NoWholePart", ".5", 0.5},
        ParseCase{"NoFraction", "5.", 5}, ParseCase{"NegativeNoWholePart", "-.5", -0.5},
        ParseCase{"PlusSign", "+4", 4}, ParseCase{"PlusNoWholePart", "+.5", 0.5},
        ParseCase{"NegativeZero", "-0", -0.0},
        // Exponents, including the d and D letters.
        ParseCase{"Exponent", "1e-005", 0.00001}, ParseCase{"CapitalExponent", "2.5E3", 2500},
        ParseCase{"DExponent", "2d3", 2000}, ParseCase{"CapitalDExponent", "2D-1", 0.2},
        ParseCase{"ExponentAfterBarePoint", "1.e1", 10},
        ParseCase{"ExponentWithoutDigits", "2.5e", 2.5},
        ParseCase{"ExponentSignWithoutDigits", "2.5e+", 2.5},
        ParseCase{"ExponentSignThenLetter", "2.5e-x", 2.5},
        ParseCase{"SecondExponent", "2e3e4", 2000},
        // Where the prefix ends.
        ParseCase{"TrailingLetters", "12.5abc", 12.5}, ParseCase{"CommaEndsNumber", "12,5", 12},
        ParseCase{"SecondPoint", "1.2.3", 1.2}, ParseCase{"TrailingSpace", "7 ", 7},
        ParseCase{"SpaceInside", "1 2", 1}, ParseCase{"HexIsNotRead", "0x10", 0},
        ParseCase{"TimesSign", "3×4", 3}, ParseCase{"DivisionSign", "3÷4", 3},
        // No prefix at all.
        ParseCase{"Letters", "abc", 0}, ParseCase{"Bracketed", "(-3)", 0},
        ParseCase{"Infinity", "inf", 0}, ParseCase{"NegativeInfinity", "-inf", 0},
        ParseCase{"NotANumber", "nan", 0}, ParseCase{"SignOnly", "-", 0},
        ParseCase{"PointOnly", ".", 0}, ParseCase{"SignAndPoint", "-.", 0},
        ParseCase{"PointThenExponent", ".e1", 0}, ParseCase{"ExponentOnly", "e5", 0},
        ParseCase{"TwoSigns", "+-4", 0}, ParseCase{"SpaceAfterSign", "- 4", 0},
        // White space before the number.
        ParseCase{"LeadingSpace", " 7", 7}, ParseCase{"AllWhiteSpace", " \t\n\v\f\r7", 7},
        ParseCase{"IdeographicSpace", "\u30007", 7},
        ParseCase{"MixedSpaces", "\u3000 \u3000-\uFF13", -3},
        // Full-width forms.
        ParseCase{"FullWidthDecimal", "１２．５", 12.5}, ParseCase{"FullWidthMinus", "－３", -3},
        ParseCase{"FullWidthPlus", "＋２", 2}, ParseCase{"FullWidthExponent", "１ｅ３", 1000},
        ParseCase{"FullWidthCapitalExponent", "１Ｅ－２", 0.01},
        ParseCase{"FullWidthDExponent", "１Ｄ２", 100}, ParseCase{"AsciiThenFullWidth", "1２", 12},
        ParseCase{"FullWidthThenAscii", "１2.5", 12.5},
        ParseCase{"FullWidthThenLetters", "７ａ", 7},
        ParseCase{"IdeographicFullStopIsNotFolded", "12。5", 12},
        ParseCase{"MinusSignIsNotFolded", "\u22123", 0},
        ParseCase{"TruncatedWideCharacter", "7\xEF\xBC", 7}, ParseCase{"LoneLeadByte", "\xEF", 0},
        // Beyond the range of a double: what strtod gives.
        ParseCase{"Overflow", "1e400", kInfinity},
        ParseCase{"NegativeOverflow", "-1e400", -kInfinity}, ParseCase{"Underflow", "1e-400", 0},
        ParseCase{"NegativeUnderflow", "-1e-400", -0.0},
        ParseCase{"SmallestSubnormal", "4.9406564584124654e-324", kSmallestSubnormal},
        ParseCase{"HugeExponent", "1e99999999999999999999", kInfinity},
        ParseCase{"HugeNegativeExponent", "1e-99999999999999999999", 0},
        ParseCase{"ZeroWithHugeExponent", "0e99999", 0},
        ParseCase{"LongWholePart", "1" + kZeros, kInfinity},
        ParseCase{"LongFraction", "0." + kZeros + "1", 0},
        ParseCase{"LongWholePartSmallExponent", "1" + kZeros + "e-800", 0},
        ParseCase{"LongFractionLargeExponent", "0." + kZeros + "1e+800", kInfinity},
        ParseCase{"LongFractionBackInRange", "0." + kZeros + "1e400", 0.1}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

struct FormatCase {
    std::string name;
    double value;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

// Each value is formatted and its text compared byte for byte with the expected string.
TEST_P(FormatNumberTest, WritesThirteenSignificantDigits) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().expected);
}

// Traced: 0.1 + 0.2 is stored as 0.30000000000000004, which at thirteen digits is 0.3000000000000
// and loses its trailing zeros; 99999999999999.5 rounds to 1.000000000000e14, written as
// 100000000000000; 123456789012345 keeps 1234567890123 and fills the last two places with zeros.
// Negative zero and a negative NaN lose their signs, while infinities keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    testing::Values(FormatCase{"OneThird", 1.0 / 3, "0.3333333333333"},
                    FormatCase{"TwoThirds", 2.0 / 3, "0.6666666666667"},
                    FormatCase{"PointOnePlusPointTwo", 0.1 + 0.2, "0.3"},
                    FormatCase{"ThreeAndAHalf", 3.5, "3.5"}, FormatCase{"Three", 3, "3"},
                    FormatCase{"Hundred", 100, "100"}, FormatCase{"Two", 2, "2"},
                    FormatCase{"NegativeFraction", -0.75, "-0.75"},
                    FormatCase{"SmallPositional", 0.00012, "0.00012"},
                    FormatCase{"SmallestPositional", 0.0001, "0.0001"},
                    // Positional however small or large: never an exponent.
                    FormatCase{"HundredThousandth", 0.00001, "0.00001"},
                    FormatCase{"NegativeHundredThousandth", -0.00001, "-0.00001"},
                    FormatCase{"ThirteenNines", 9999999999999, "9999999999999"},
                    FormatCase{"TenToTheThirteen", 1e13, "10000000000000"},
                    FormatCase{"RoundsUpToANewDigit", 99999999999999.5, "100000000000000"},
                    FormatCase{"FifteenDigitsKeepThirteen", 123456789012345, "123456789012300"},
                    FormatCase{"ThousandThirds", 1000.0 / 3, "333.3333333333"},
                    FormatCase{"TenToTheHundred", 1e100, "1" + std::string(100, '0')},
                    FormatCase{"Largest", kLargest, "1797693134862" + std::string(296, '0')},
                    FormatCase{"SmallestSubnormal", kSmallestSubnormal,
                               "0." + std::string(323, '0') + "4940656458412"},
                    FormatCase{"Zero", 0.0, "0"}, FormatCase{"NegativeZero", -0.0, "0"},
                    FormatCase{"Infinity", kInfinity, "inf"},
                    FormatCase{"NegativeInfinity", -kInfinity, "-inf"},
                    FormatCase{"NotANumber", kNan, "nan"},
                    FormatCase{"NegativeNotANumber", -kNan, "nan"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// The values cover repeating fractions, the extremes of the exponent range and a negative number
// with a fraction.
TEST(NumberTextTest, FormattedTextReadsBackToTheSameText) {
    const std::array<double, 9> values = {
        1.0 / 3, 2.0 / 3, 0.00001, 1e13, -0.75, 1e-300, 1e300, kSmallestSubnormal, -123456.789};
    for (const double value : values) {
        const std::string text = formatNumber(value);
        SCOPED_TRACE(text);
        const double read = parseNumber(text);
        // Thirteen significant digits leave a relative error below 5e-13, inside the 1e-12 bound.
        // For kSmallestSubnormal the product underflows to 0, so that value must read back
        // exactly.
        EXPECT_NEAR(read, value, std::fabs(value) * 1e-12);
        // Formatting the value read back must reproduce the same text, so text that was formatted
        // once stays stable across further round trips.
        EXPECT_EQ(formatNumber(read), text);
    }
}

// Finds a locale whose decimal separator is a comma, as the user-interface
// library would install; restores the previous locale afterwards.
class CommaLocaleTest : public testing::Test {
protected:
    void SetUp() override {
        // The query form of setlocale changes nothing; its result is copied into a string because
        // later setlocale calls may overwrite the buffer it points to.
        saved_ = std::setlocale(LC_ALL, nullptr);
        constexpr std::array<const char*, 6> kCandidates = {
            "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "nl_NL.UTF-8"};
        for (const char* name : kCandidates) {
            // setlocale returns null for a locale that isn't installed; the decimal_point check
            // confirms the installed locale really writes a comma.
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string(std::localeconv()->decimal_point) == ",") {
                // Returning leaves the comma locale active for the test body; TearDown puts the
                // saved one back.
                return;
            }
        }
        // With no candidate found, the previous locale is restored before skipping so that later
        // tests run unchanged.
        std::setlocale(LC_ALL, saved_.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }

    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(CommaLocaleTest, TextStillUsesAFullStop) {
    // The locale is really active: the C library now writes a comma.
    std::array<char, 8> written{};
    // snprintf follows the active C locale, so "2,5" here proves the comma locale is in effect
    // before the engine functions are checked.
    std::snprintf(written.data(), written.size(), "%.1f", 2.5);
    ASSERT_EQ(std::string(written.data()), "2,5");

    EXPECT_EQ(parseNumber("12.5"), 12.5);
    // A comma still ends the number under this locale, just as it does under the default one.
    EXPECT_EQ(parseNumber("12,5"), 12);
    EXPECT_EQ(parseNumber("１２．５"), 12.5);
    EXPECT_EQ(parseNumber("1e-005"), 0.00001);
    EXPECT_EQ(formatNumber(2.5), "2.5");
    EXPECT_EQ(formatNumber(1.0 / 3), "0.3333333333333");
    EXPECT_EQ(formatNumber(0.00001), "0.00001");
    // formatScaled must also write a full stop, as formatNumber does, whatever the locale says.
    EXPECT_EQ(formatScaled({-15, 1}), "-1.5");
}

struct ScaledCase {
    std::string name;
    ScaledNumber number;
    std::string expected;
};

void PrintTo(const ScaledCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatScaledTest : public testing::TestWithParam<ScaledCase> {};

TEST_P(FormatScaledTest, PlacesThePointAndDropsTrailingZeros) {
    EXPECT_EQ(formatScaled(GetParam().number), GetParam().expected);
}

// A scaled number is read here as its first member divided by ten to the power of its second:
// {250, 2} is 2.50, written "2.5", and {5, 2} gains leading zeros as "0.05". The magnitude of the
// most negative int64, 9223372036854775808, has no int64 form, so that case checks the digits
// still come out whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatScaledTest,
    testing::Values(
        ScaledCase{"Whole", {7, 0}, "7"}, ScaledCase{"Tenths", {25, 1}, "2.5"},
        ScaledCase{"TrailingZeroDropped", {250, 2}, "2.5"},
        ScaledCase{"WholeAfterDroppingZeros", {300, 2}, "3"},
        ScaledCase{"NegativeTenths", {-15, 1}, "-1.5"}, ScaledCase{"BelowOne", {5, 2}, "0.05"},
        ScaledCase{"FifthDecimal", {1, 5}, "0.00001"},
        ScaledCase{"NegativeBelowOne", {-29, 2}, "-0.29"}, ScaledCase{"ZeroHasNoSign", {0, 3}, "0"},
        ScaledCase{
            "MostNegative", {std::numeric_limits<std::int64_t>::min(), 0}, "-9223372036854775808"}),
    [](const testing::TestParamInfo<ScaledCase>& info) { return info.param.name; });

struct TruncateCase {
    std::string name;
    double value;
    std::int32_t expected;
};

void PrintTo(const TruncateCase& c, std::ostream* os) {
    *os << c.name;
}

class TruncateToIntTest : public testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateToIntTest, KeepsTheLow32BitsOfTheWholePart) {
    EXPECT_EQ(truncateToInt(GetParam().value), GetParam().expected);
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
// Two to the 63rd, the first magnitude outside the int64 range.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Traced: 3e9 less 2^32 (4294967296) is -1294967296; 4294967301.7 has whole part 4294967301, whose
// low 32 bits give 5; 1e10 less 2 times 2^32 is 1410065408. From magnitude 2^63 upwards, and for
// infinities and NaN, the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateToIntTest,
    testing::Values(TruncateCase{"Positive", 3.9, 3}, TruncateCase{"Negative", -3.9, -3},
                    TruncateCase{"Zero", 0.0, 0}, TruncateCase{"Largest", 2147483647.5, kIntMax},
                    TruncateCase{"Smallest", -2147483648.9, kIntMin},
                    TruncateCase{"JustPastLargest", 2147483648.0, kIntMin},
                    TruncateCase{"JustPastSmallest", -2147483649.0, kIntMax},
                    TruncateCase{"ThreeThousandMillion", 3e9, -1294967296},
                    TruncateCase{"NegativeThreeThousandMillion", -3e9, 1294967296},
                    TruncateCase{"AllOnes", 4294967295.0, -1},
                    TruncateCase{"PastTwoTo32", 4294967301.7, 5},
                    TruncateCase{"TenThousandMillion", 1e10, 1410065408},
                    TruncateCase{"Near64BitLimit", 9.2e18, -1650982912},
                    TruncateCase{"NegativeNear64BitLimit", -9.2e18, 1650982912},
                    TruncateCase{"At64BitLimit", kTwoTo63, 0},
                    TruncateCase{"AtNegative64BitLimit", -kTwoTo63, 0},
                    TruncateCase{"Huge", 1e300, 0}, TruncateCase{"Infinity", kInfinity, 0},
                    TruncateCase{"NegativeInfinity", -kInfinity, 0},
                    TruncateCase{"NotANumber", kNan, 0}),
    [](const testing::TestParamInfo<TruncateCase>& info) { return info.param.name; });

TEST(ComparisonTest, DifferencesWithinToleranceDoNotCount) {
    // exceeds(a, b) counts only a difference above Tolerance: 5 less 4.99999999 is 1e-8 and
    // doesn't count, 2e-7 does, and a difference exactly equal to Tolerance doesn't. Together
    // these cases put Tolerance at or above 1e-8 and below 2e-7.
    EXPECT_FALSE(exceeds(5, 5));
    EXPECT_FALSE(exceeds(5, 4.99999999));
    EXPECT_FALSE(exceeds(Tolerance, 0));
    EXPECT_TRUE(exceeds(5, 4.9999998));
    EXPECT_TRUE(exceeds(5, 4));
    EXPECT_FALSE(exceeds(4, 5));
}

TEST(ComparisonTest, SignsAllowTheTolerance) {
    // A value within Tolerance below zero counts as zero for all three helpers; -2e-7 lies outside
    // it.
    EXPECT_FALSE(isNegative(-Tolerance));
    EXPECT_TRUE(isNegative(-2e-7));
    EXPECT_FALSE(isNegative(1));
    EXPECT_TRUE(isAtLeastZero(-Tolerance));
    EXPECT_TRUE(isAtLeastZero(0));
    EXPECT_FALSE(isAtLeastZero(-2e-7));
    EXPECT_TRUE(isZero(Tolerance));
    EXPECT_TRUE(isZero(-Tolerance));
    EXPECT_FALSE(isZero(2e-7));
    EXPECT_FALSE(isZero(-2e-7));
}

TEST(ComparisonTest, WholeMeansWithinToleranceOfAWholeNumber) {
    EXPECT_TRUE(isWhole(3));
    EXPECT_TRUE(isWhole(-4));
    // 3.00000005 truncates to 3, and the 5e-8 left over lies within Tolerance.
    EXPECT_TRUE(isWhole(3.00000005));
    EXPECT_TRUE(isWhole(-3.00000005));
    // Truncation toward zero: just below a whole number is a whole step away.
    EXPECT_FALSE(isWhole(2.99999995));
    EXPECT_FALSE(isWhole(2.5));
    EXPECT_FALSE(isWhole(3.0000002));
    // However large: beyond 32 bits a whole number is still whole.
    EXPECT_TRUE(isWhole(2147483647));
    EXPECT_TRUE(isWhole(2147483648.0));
    EXPECT_TRUE(isWhole(3e9));
    EXPECT_TRUE(isWhole(-3e9));
    EXPECT_FALSE(isWhole(3e9 + 0.5));
    // Infinity and NaN are never whole.
    EXPECT_FALSE(isWhole(kInfinity));
    EXPECT_FALSE(isWhole(kNan));
}

}  // namespace
}  // namespace xiaoxi
