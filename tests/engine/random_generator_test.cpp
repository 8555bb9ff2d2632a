#include "engine/random_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <string>

namespace xiaoxi {
namespace {

// The recurrence state = state * 214013 + 2531011 (mod 2^32), g = bits 16 to
// 30, worked out independently of the code under test:
//   1 * 214013 + 2531011 = 2745024;           2745024 >> 16 = 41
//   2745024 * 214013 + 2531011 mod 2^32 = 3357800067; >> 16 & 0x7FFF = 18467
constexpr std::uint32_t kSeed = 1;
constexpr std::uint32_t kSecondState = 2745024;  // after one step from kSeed
constexpr std::uint32_t kThirdState = 3357800067u;
constexpr std::int32_t kLargestDraw = 32767;

struct Step {
    std::uint32_t state;
    std::int32_t g;
};

// From state 12345.
constexpr std::uint32_t kOtherSeed = 12345;
constexpr std::array<Step, 6> kStepsFromOtherSeed = {{{2644521496u, 7584},
                                                      {1255958651u, 19164},
                                                      {3837989202u, 25795},
                                                      {1449997005u, 22125},
                                                      {2529458780u, 5828},
                                                      {3681394607u, 23405}}};

TEST(RandomGeneratorTest, FullSpanDrawsReplayTheRecurrence) {
    RandomGenerator generator(kOtherSeed);
    for (std::size_t i = 0; i < kStepsFromOtherSeed.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(generator.randomInt(0, kLargestDraw), kStepsFromOtherSeed[i].g);
        EXPECT_EQ(generator.state(), kStepsFromOtherSeed[i].state);
    }
}

TEST(RandomGeneratorTest, StateWrapsModulo2To32) {
    // 4294967295 * 214013 + 2531011 = 2531011 - 214013 = 2316998 (mod 2^32).
    RandomGenerator generator(std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(generator.randomInt(0, kLargestDraw), 35);
    EXPECT_EQ(generator.state(), 2316998u);
}

TEST(RandomGeneratorTest, SeedComesFromTheMillisecondTick) {
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    const auto tick = [] {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<milliseconds>(steady_clock::now().time_since_epoch())
                .count());
    };
    RandomGenerator generator(kSeed);
    const std::uint32_t before = tick();
    generator.seedRandom();
    const std::uint32_t after = tick();
    // Unsigned differences stay correct across a wrap of the low 32 bits.
    EXPECT_LE(generator.state() - before, after - before);
}

// Each case starts a fresh generator from `start`; the first draw is 41 from
// kSeed and 18467 from kSecondState.
struct IntCase {
    std::string name;
    std::uint32_t start;
    std::int32_t lo;
    std::int32_t hi;
    std::int32_t expected;
    std::uint32_t stateAfter;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(RandomIntTest, DrawsAndAdvancesAsExpected) {
    const IntCase& c = GetParam();
    RandomGenerator generator(c.start);
    EXPECT_EQ(generator.randomInt(c.lo, c.hi), c.expected);
    EXPECT_EQ(generator.state(), c.stateAfter);
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomIntTest,
    testing::Values(
        IntCase{"Die", kSeed, 1, 6, 6, kSecondState},                       // 1 + 41 % 6
        IntCase{"Teens", kSeed, 10, 20, 18, kSecondState},                  // 10 + 41 % 11
        IntCase{"TeensLater", kSecondState, 10, 20, 19, kThirdState},       // 10 + 18467 % 11
        IntCase{"NegativeLowCountsAsZero", kSeed, -5, 3, 1, kSecondState},  // 41 % 4
        IntCase{"NegativeLowLater", kSecondState, -5, 3, 3, kThirdState},   // 18467 % 4
        IntCase{"ReversedBoundsSwap", kSeed, 7, 2, 7, kSecondState},        // 2 + 41 % 6
        IntCase{"EqualBoundsDoNotAdvance", kSeed, 4, 4, 4, kSeed},
        IntCase{"BothNegativeGiveZeroWithoutAdvancing", kSeed, -5, -1, 0, kSeed},
        IntCase{"WideSpanGivesLowPlusDraw", kSecondState, 1, 100000, 18468, kThirdState},
        IntCase{"WidestPositiveSpan", kSecondState, 0, kIntMax, 18467, kThirdState},
        IntCase{"WholeIntegerRange", kSecondState, kIntMin, kIntMax, 18467, kThirdState},
        IntCase{"TopOfRange", kSecondState, kIntMax - 1, kIntMax, kIntMax, kThirdState}),
    [](const testing::TestParamInfo<IntCase>& info) { return info.param.name; });

TEST(RandomGeneratorTest, WideSpanNeverPassesItsLowest32768Values) {
    constexpr int kDraws = 20000;
    constexpr std::int32_t kLo = 1;
    constexpr std::int32_t kHi = 100000;
    RandomGenerator generator(kOtherSeed);
    std::int32_t largest = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::int32_t value = generator.randomInt(kLo, kHi);
        ASSERT_GE(value, kLo);
        largest = std::max(largest, value);
    }
    EXPECT_EQ(largest, kLo + kLargestDraw);
}

struct RangeCase {
    std::string name;
    std::uint32_t start;
    double minimum;
    double maximum;
    double expected;
    std::uint32_t stateAfter;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomInRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomInRangeTest, DrawsOnTheBoundsScale) {
    const RangeCase& c = GetParam();
    RandomGenerator generator(c.start);
    EXPECT_EQ(generator.randomInRange(c.minimum, c.maximum), c.expected);
    EXPECT_EQ(generator.state(), c.stateAfter);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomInRangeTest,
    testing::Values(
        RangeCase{"WholeBounds", kSeed, 1, 9, 6, kSecondState},             // 1 + 41 % 9
        RangeCase{"WholeBoundsLater", kSecondState, 1, 9, 9, kThirdState},  // 1 + 18467 % 9
        RangeCase{"TenthsTop", kSeed, 0.5, 2.5, 2.5, kSecondState},         // (5 + 41 % 21) / 10
        RangeCase{"Tenths", kSecondState, 0.5, 2.5, 1.3, kThirdState},      // (5 + 18467 % 21) / 10
        RangeCase{"NegativeWhole", kSeed, -2, 3, 3, kSecondState},          // 41 % 6 - 2
        RangeCase{"NegativeTenths", kSecondState, -1.5, 1, -0.8,
                  kThirdState},                                         // (18467 % 26 - 15) / 10
        RangeCase{"Hundredths", kSeed, 0.29, 0.5, 0.48, kSecondState},  // (29 + 41 % 22) / 100
        RangeCase{"HundredthsLater", kSecondState, 0.29, 0.5, 0.38, kThirdState},
        RangeCase{"ReversedBounds", kSeed, 5, 1, 2, kSecondState},         // 1 + 41 % 5
        RangeCase{"BothNegative", kSecondState, -5, -2, -2, kThirdState},  // 18467 % 4 - 5
        RangeCase{"EqualBoundsDoNotDraw", kSeed, 2, 2, 2, kSeed},
        RangeCase{"ExponentTextsScaleByOne", kSeed, 0.00001, 0.00009, 0, kSeed},
        RangeCase{"ExponentTextBesideWhole", kSeed, 0.00001, 2, 2, kSecondState},  // 41 % 3
        RangeCase{"WideRange", kSecondState, 1, 100000, 18468, kThirdState},
        RangeCase{"BeyondThirtyTwoBits", kSecondState, 0, 1e10, 18467, kThirdState},
        RangeCase{"InfiniteMaximum", kSecondState, 1, kInfinity, 18468, kThirdState},
        RangeCase{"InfiniteEqualBounds", kSeed, kInfinity, kInfinity, kInfinity, kSeed},
        RangeCase{"NanBoundCountsAsZero", kSeed, std::nan(""), 1, 1, kSecondState}),  // 41 % 2
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(RandomInRangeTest, WholeBoundsDrawLikeRandomInt) {
    const std::array<std::array<std::int32_t, 2>, 5> bounds = {
        {{1, 9}, {0, 32767}, {3, 40000}, {100, 5}, {0, kIntMax}}};
    for (const auto& [lo, hi] : bounds) {
        SCOPED_TRACE(std::to_string(lo) + ".." + std::to_string(hi));
        RandomGenerator whole(kOtherSeed);
        RandomGenerator real(kOtherSeed);
        for (std::size_t i = 0; i < kStepsFromOtherSeed.size(); ++i) {
            EXPECT_EQ(real.randomInRange(lo, hi), whole.randomInt(lo, hi));
        }
    }
}

TEST(RandomInRangeTest, HundredthsReachEveryStepAndNothingElse) {
    constexpr double kMinimum = 0.29;
    constexpr double kMaximum = 0.5;
    constexpr double kScale = 100;
    constexpr std::size_t kSteps = 22;  // 29 to 50 hundredths
    constexpr int kDraws = 2000;
    RandomGenerator generator(kOtherSeed);
    std::set<double> seen;
    for (int i = 0; i < kDraws; ++i) {
        const double value = generator.randomInRange(kMinimum, kMaximum);
        ASSERT_GE(value, kMinimum);
        ASSERT_LE(value, kMaximum);
        ASSERT_EQ(value, std::round(value * kScale) / kScale) << value;
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), kSteps);
}

// Bounds a 32-bit scale or 32-bit scaled bounds cannot hold: the draw must
// still end, consume one step and land within the bounds.
TEST(RandomInRangeTest, BoundsBeyondThirtyTwoBitsStillDrawWithinThem) {
    const std::array<std::array<double, 2>, 5> bounds = {{{0.1234567891, 0.2},
                                                          {0.0001234567891, 0.0002},
                                                          {1.25e15, 2.5e15},
                                                          {1e20, 2e20},
                                                          {-1e300, 1e300}}};
    for (const auto& [minimum, maximum] : bounds) {
        SCOPED_TRACE(std::to_string(minimum) + ".." + std::to_string(maximum));
        RandomGenerator generator(kSeed);
        const double value = generator.randomInRange(minimum, maximum);
        EXPECT_GE(value, minimum);
        EXPECT_LE(value, maximum);
        EXPECT_EQ(generator.state(), kSecondState);
    }
}

TEST(RandomInRangeTest, InfiniteMinimumEndsWithAValue) {
    RandomGenerator generator(kSeed);
    EXPECT_EQ(generator.randomInRange(-kInfinity, 1), -kInfinity);
    EXPECT_EQ(generator.state(), kSecondState);
}

}  // namespace
}  // namespace xiaoxi
