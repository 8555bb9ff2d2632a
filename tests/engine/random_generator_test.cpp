/*
 * Pins the generator to the recurrence worked out below and checks both what each call returns and
 * the state it leaves. A span of at most 32768 values costs one step and reduces that step's
 * 15-bit draw. A wider span is checked against wideDrawByHand, which replays the steps on a
 * HandRecurrence, reads them as base-32768 digits and rejects the uneven top. randomInRange is
 * checked for how it scales decimal bounds, how it brackets its values, and how it refuses bounds
 * it cannot draw from. Every test starts from a fixed seed, so the results are exact, except the
 * seeding test, which brackets the clock between two reads.
 */
#include "engine/random_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "hand_recurrence.h"

namespace xiaoxi {
namespace {

using xiaoxi::testing::HandRecurrence;

// The recurrence state = state * 214013 + 2531011 (mod 2^32), g = bits 16 to
// 30, worked out independently of the code under test:
//   1 * 214013 + 2531011 = 2745024;           2745024 >> 16 = 41
//   2745024 * 214013 + 2531011 mod 2^32 = 3357800067; >> 16 & 0x7FFF = 18467
constexpr std::uint32_t kSeed = 1;
constexpr std::uint32_t kSecondState = 2745024;  // after one step from kSeed
// The state after two steps from kSeed. Cases that start from kSecondState make one draw and
// expect this state afterwards.
constexpr std::uint32_t kThirdState = 3357800067u;
// This is the largest value bits 16 to 30 can hold. randomInt(0, 32767) therefore spans exactly
// one step's 32768 values and returns g itself, unreduced.
constexpr std::int32_t kLargestDraw = 32767;

// Holds one step of the recurrence: the state left after the step, and the 15-bit draw g taken
// from that state.
struct Step {
    std::uint32_t state;
    std::int32_t g;
};

// From state 12345.
constexpr std::uint32_t kOtherSeed = 12345;
// Worked example for the first entry: 12345 * 214013 + 2531011 = 2644521496. Shifting right by 16
// gives 40352, and its low 15 bits are 40352 - 32768 = 7584.
constexpr std::array<Step, 6> kStepsFromOtherSeed = {{{2644521496u, 7584},
                                                      {1255958651u, 19164},
                                                      {3837989202u, 25795},
                                                      {1449997005u, 22125},
                                                      {2529458780u, 5828},
                                                      {3681394607u, 23405}}};

// Each draw over the full single-step span must equal that step's g. The state is compared after
// every draw, so a value that happens to match cannot hide an extra or a missing step.
TEST(RandomGeneratorTest, FullSpanDrawsReplayTheRecurrence) {
    RandomGenerator generator(kOtherSeed);
    for (std::size_t i = 0; i < kStepsFromOtherSeed.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(generator.randomInt(0, kLargestDraw), kStepsFromOtherSeed[i].g);
        EXPECT_EQ(generator.state(), kStepsFromOtherSeed[i].state);
    }
}

// Seeding at the largest 32-bit value checks that the multiply-add wraps rather than widens. The
// expected draw is 2316998 >> 16 = 35.
TEST(RandomGeneratorTest, StateWrapsModulo2To32) {
    // 4294967295 * 214013 + 2531011 = 2531011 - 214013 = 2316998 (mod 2^32).
    RandomGenerator generator(std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(generator.randomInt(0, kLargestDraw), 35);
    EXPECT_EQ(generator.state(), 2316998u);
}

// seedRandom must leave, as its state, the steady_clock millisecond count cut to 32 bits. Reading
// the tick just before and just after the call gives the window that state must fall in.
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
    // The generator already holds kSeed, so only reseeding can move its state into the clock
    // window.
    generator.seedRandom();
    const std::uint32_t after = tick();
    // Unsigned differences stay correct across a wrap of the low 32 bits.
    EXPECT_LE(generator.state() - before, after - before);
}

// Each case starts a fresh generator from `start`; the first draw is 41 from
// kSeed and 18467 from kSecondState.
struct IntCase {
    // Becomes the generated test name through the instantiation's lambda, so it must be a valid
    // gtest name: letters and digits only.
    std::string name;
    std::uint32_t start;
    std::int32_t lo;
    std::int32_t hi;
    std::int32_t expected;
    // Equals start when the call is expected to return without stepping.
    std::uint32_t stateAfter;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RandomIntTest, DrawsAndAdvancesAsExpected) {
    const IntCase& c = GetParam();
    // A fresh generator per case keeps each expected value a function of start alone.
    RandomGenerator generator(c.start);
    EXPECT_EQ(generator.randomInt(c.lo, c.hi), c.expected);
    EXPECT_EQ(generator.state(), c.stateAfter);
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Spans of one step reduce as lo + g % (hi - lo + 1). A negative lo is raised to 0 first, and
// reversed bounds are swapped. Equal bounds, or bounds both below zero, return without stepping,
// the latter giving 0. FullSingleStepSpan gives 1 + 18467 % 32768 = 18468. TopOfRange gives
// kIntMax - 1 + 18467 % 2 = kIntMax, so the sum must not overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomIntTest,
    ::testing::Values(
        IntCase{"Die", kSeed, 1, 6, 6, kSecondState},                       // 1 + 41 % 6
        IntCase{"Teens", kSeed, 10, 20, 18, kSecondState},                  // 10 + 41 % 11
        IntCase{"TeensLater", kSecondState, 10, 20, 19, kThirdState},       // 10 + 18467 % 11
        IntCase{"NegativeLowCountsAsZero", kSeed, -5, 3, 1, kSecondState},  // 41 % 4
        IntCase{"NegativeLowLater", kSecondState, -5, 3, 3, kThirdState},   // 18467 % 4
        IntCase{"ReversedBoundsSwap", kSeed, 7, 2, 7, kSecondState},        // 2 + 41 % 6
        IntCase{"EqualBoundsDoNotAdvance", kSeed, 4, 4, 4, kSeed},
        IntCase{"BothNegativeGiveZeroWithoutAdvancing", kSeed, -5, -1, 0, kSeed},
        IntCase{"FullSingleStepSpan", kSecondState, 1, 32768, 18468, kThirdState},
        IntCase{"TopOfRange", kSecondState, kIntMax - 1, kIntMax, kIntMax, kThirdState}),
    [](const ::testing::TestParamInfo<IntCase>& info) { return info.param.name; });

// A span wider than one step, drawn by hand: the fewest steps whose values
// cover the span, read as digits of base 32768, first step first; combinations
// at or above the largest multiple of the span are drawn again.
std::int64_t wideDrawByHand(HandRecurrence& hand, std::int64_t lo, std::int64_t hi) {
    // The span is computed in 64 bits because hi - lo + 1 can reach 2^31, past the int32 maximum.
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    std::uint64_t reach = 32768;
    int steps = 1;
    // Adds steps until reach covers the span. For 1..100000 the span is 100000, which exceeds
    // 32768, so reach becomes 32768^2 = 1073741824 with 2 steps.
    for (; reach < span; reach *= 32768) {
        ++steps;
    }
    for (;;) {
        std::uint64_t combined = 0;
        // The first step's value becomes the most significant digit.
        for (int i = 0; i < steps; ++i) {
            combined = combined * 32768 + static_cast<std::uint64_t>(hand.next());
        }
        // Only values below the largest multiple of span not above reach are kept, so every
        // residue is equally likely. For span 100000, 1073741824 % 100000 = 41824, giving a limit
        // of 1073700000. A rejected combination consumes its steps and draws again.
        if (combined < reach - reach % span) {
            return lo + static_cast<std::int64_t>(combined % span);
        }
    }
}

// The bounds run from one value past a single step (32769 values) up to the whole int32 range.
TEST(RandomGeneratorTest, WideSpansReplayTheCombinedSteps) {
    const std::array<std::array<std::int32_t, 2>, 5> bounds = {
        {{1, 32769}, {1, 100000}, {0, 1 << 29}, {7, kIntMax}, {kIntMin, kIntMax}}};
    for (const auto& [lo, hi] : bounds) {
        SCOPED_TRACE(std::to_string(lo) + ".." + std::to_string(hi));
        RandomGenerator generator(kOtherSeed);
        // The hand recurrence starts from the same seed and advances in lockstep. Comparing states
        // after each draw therefore also checks how many steps rejected combinations consumed.
        HandRecurrence hand{kOtherSeed};
        for (int i = 0; i < 200; ++i) {
            // The hand draw gets max(lo, 0) to match randomInt's rule that a negative low bound
            // counts as zero. ASSERT stops at the first divergence, since every later draw would
            // differ too.
            ASSERT_EQ(generator.randomInt(lo, hi), wideDrawByHand(hand, std::max(lo, 0), hi));
            ASSERT_EQ(generator.state(), hand.state);
        }
    }
}

// Every value of a wide range can come, each about as often as the others.
TEST(RandomGeneratorTest, WideSpanReachesItsWholeRangeEvenly) {
    // 200000 draws over 1..100000, split into 10 buckets of 10000 values each.
    constexpr int kDraws = 200000;
    constexpr int kBuckets = 10;
    constexpr std::int32_t kHi = 100000;
    RandomGenerator generator(kOtherSeed);
    std::array<int, kBuckets> counts{};
    std::int32_t largest = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::int32_t value = generator.randomInt(1, kHi);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, kHi);
        largest = std::max(largest, value);
        // Maps 1..10000 to bucket 0 and 90001..100000 to bucket 9.
        ++counts[(value - 1) / (kHi / kBuckets)];
    }
    // A value above 99900 lies far beyond the 32768 values one step alone could give, so the
    // multi-step path must be in use.
    EXPECT_GT(largest, 99900);
    for (const int count : counts) {
        // 20000 expected; five standard deviations are about 670.
        EXPECT_NEAR(count, kDraws / kBuckets, 700);
    }
}

// Turns the optional result into comparable text, with "(none)" standing for no draw.
std::string drawText(RandomGenerator& generator, double minimum, double maximum) {
    const std::optional<ScaledNumber> drawn = generator.randomInRange(minimum, maximum);
    return drawn ? formatScaled(*drawn) : "(none)";
}

struct RangeCase {
    std::string name;
    std::uint32_t start;
    double minimum;
    double maximum;
    std::string expected;
    std::uint32_t stateAfter;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomInRangeTest : public ::testing::TestWithParam<RangeCase> {};

// The result is compared as formatted text, so the decimals kept matter as much as the value.
TEST_P(RandomInRangeTest, DrawsOnTheBoundsScale) {
    const RangeCase& c = GetParam();
    RandomGenerator generator(c.start);
    EXPECT_EQ(drawText(generator, c.minimum, c.maximum), c.expected);
    EXPECT_EQ(generator.state(), c.stateAfter);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The cases show both bounds scaled by ten to the most decimals either one has, a whole number
// drawn between them, and the result scaled back. For NegativeTenths, -1.5..1 becomes -15..10,
// which is 26 values; 18467 % 26 = 7, and 7 - 15 = -8 gives -0.8. Unlike randomInt, a negative
// minimum is kept. ReversedBounds swaps to 1..5. Infinite, NaN or too-large bounds yield nothing
// and leave the state untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomInRangeTest,
    ::testing::Values(
        RangeCase{"WholeBounds", kSeed, 1, 9, "6", kSecondState},             // 1 + 41 % 9
        RangeCase{"WholeBoundsLater", kSecondState, 1, 9, "9", kThirdState},  // 1 + 18467 % 9
        RangeCase{"TenthsTop", kSeed, 0.5, 2.5, "2.5", kSecondState},         // (5 + 41 % 21) / 10
        RangeCase{"Tenths", kSecondState, 0.5, 2.5, "1.3", kThirdState},  // (5 + 18467 % 21) / 10
        RangeCase{"NegativeWhole", kSeed, -2, 3, "3", kSecondState},      // 41 % 6 - 2
        RangeCase{"NegativeTenths", kSecondState, -1.5, 1, "-0.8",
                  kThirdState},                                           // (18467 % 26 - 15) / 10
        RangeCase{"Hundredths", kSeed, 0.29, 0.5, "0.48", kSecondState},  // (29 + 41 % 22) / 100
        RangeCase{"HundredthsLater", kSecondState, 0.29, 0.5, "0.38", kThirdState},
        RangeCase{"ReversedBounds", kSeed, 5, 1, "2", kSecondState},         // 1 + 41 % 5
        RangeCase{"BothNegative", kSecondState, -5, -2, "-2", kThirdState},  // 18467 % 4 - 5
        RangeCase{"EqualBoundsDoNotDraw", kSeed, 2, 2, "2", kSeed},
        // Decimals counted from the positional text: 0.00001 has five.
        RangeCase{"FiveDecimals", kSeed, 0.00001, 0.00009, "0.00006", kSecondState},  // 1 + 41 % 9
        RangeCase{"EqualTinyBounds", kSeed, 0.00001, 0.00001, "0.00001", kSeed},
        // Bounds nothing can be drawn from give nothing and draw nothing.
        RangeCase{"InfiniteMaximum", kSeed, 1, kInfinity, "(none)", kSeed},
        RangeCase{"InfiniteMinimum", kSeed, -kInfinity, 1, "(none)", kSeed},
        RangeCase{"InfiniteEqualBounds", kSeed, kInfinity, kInfinity, "(none)", kSeed},
        RangeCase{"NotANumber", kSeed, std::nan(""), 1, "(none)", kSeed},
        RangeCase{"BeyondSixtyFourBits", kSeed, 1, 1e20, "(none)", kSeed}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(RandomInRangeTest, WholeBoundsDrawLikeRandomInt) {
    const std::array<std::array<std::int32_t, 2>, 5> bounds = {
        {{1, 9}, {0, 32767}, {3, 40000}, {100, 5}, {0, kIntMax}}};
    for (const auto& [lo, hi] : bounds) {
        SCOPED_TRACE(std::to_string(lo) + ".." + std::to_string(hi));
        RandomGenerator whole(kOtherSeed);
        RandomGenerator real(kOtherSeed);
        // kStepsFromOtherSeed serves here only as a count: six draws per bound pair.
        for (std::size_t i = 0; i < kStepsFromOtherSeed.size(); ++i) {
            EXPECT_EQ(drawText(real, lo, hi), std::to_string(whole.randomInt(lo, hi)));
        }
    }
}

// The draws over a range, as units of the given decimals.
std::set<std::int64_t> unitsDrawn(double minimum, double maximum, std::int32_t decimals,
                                  int draws) {
    // Every call starts again from kOtherSeed, so repeated calls with the same bounds see the same
    // sequence.
    RandomGenerator generator(kOtherSeed);
    std::set<std::int64_t> seen;
    for (int i = 0; i < draws; ++i) {
        const std::optional<ScaledNumber> drawn = generator.randomInRange(minimum, maximum);
        EXPECT_TRUE(drawn.has_value());
        // Each draw must keep exactly the given decimals, not merely the first one.
        EXPECT_EQ(drawn->decimals, decimals);
        seen.insert(drawn->units);
    }
    return seen;
}

// A range, the decimals its draws keep, and the lowest and highest units
// that may come.
struct StepRange {
    // The range fields are in decimal form. The lowest and highest fields are counted in units of
    // ten to the minus decimals.
    const char* name;
    double minimum;
    double maximum;
    std::int32_t decimals;
    std::int64_t lowest;
    std::int64_t highest;
};

// 3000 draws are enough to see each of the 22, 9 and 26 possible units. A set whose least and
// greatest match and whose size is highest - lowest + 1 holds every step and nothing outside.
TEST(RandomInRangeTest, EveryStepOfTheFinestBoundAndNothingOutside) {
    const StepRange cases[] = {
        {"hundredths", 0.29, 0.5, 2, 29, 50},
        {"hundred-thousandths, never 0", 0.00001, 0.00009, 5, 1, 9},
        {"across zero", -1.5, 1, 1, -15, 10},
    };
    for (const StepRange& c : cases) {
        SCOPED_TRACE(c.name);
        // For 0.00001..0.00009 the lowest unit is 1, so 0 never comes.
        const std::set<std::int64_t> seen = unitsDrawn(c.minimum, c.maximum, c.decimals, 3000);
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
    }
}

// These ranges need more than one step: 100001 values across zero, and 99999 or 50000 units for
// the other two. Draws beyond the given marks show both ends are reached.
TEST(RandomInRangeTest, WideRangesReachBothEndsAndBothSigns) {
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        std::int32_t decimals;
        // A strict bound. The least unit drawn must fall below it.
        std::int64_t lowBelow;   // some draw lies below this
        std::int64_t highAbove;  // and some above this
    };
    const Case cases[] = {
        // Both signs, and beyond the 32768 values one step can give.
        {"across zero", -50000, 50000, 0, -32768, 32768},
        {"hundredths up to a thousand", 0.01, 999.99, 2, 1000, 90000},
        {"fine step beside a half", 0.00001, 0.5, 5, 1000, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 20000 draws per range, all from kOtherSeed.
        const std::set<std::int64_t> seen = unitsDrawn(c.minimum, c.maximum, c.decimals, 20000);
        EXPECT_LT(*seen.begin(), c.lowBelow);
        EXPECT_GT(*seen.rbegin(), c.highAbove);
    }
}

// Bounds with many decimals or large values: the draw ends, lands within the
// bounds and keeps as many decimals as 64-bit steps can hold.
TEST(RandomInRangeTest, FineOrLargeBoundsStillDrawWithinThem) {
    // Only bounds and decimals are checked here, not exact values. For the largest bound beside a
    // billionth, 9 decimals would be kept but the draw keeps 8, in line with the note above that
    // the decimals shrink to what 64-bit steps can hold.
    const StepRange cases[] = {
        {"ten decimals", 0.1234567891, 0.2, 10, 1234567891, 2000000000},
        {"thirteen decimals", 0.0001234567891, 0.0002, 13, 1234567891, 2000000000},
        {"quadrillions", 1.25e15, 2.5e15, 0, 1250000000000000, 2500000000000000},
        {"largest bound beside a billionth", 0.000000001, 2147483647, 8, 1, 214748364700000000},
    };
    for (const StepRange& c : cases) {
        SCOPED_TRACE(c.name);
        RandomGenerator generator(kSeed);
        for (int i = 0; i < 100; ++i) {
            const std::optional<ScaledNumber> drawn = generator.randomInRange(c.minimum, c.maximum);
            // ASSERT stops before the next lines dereference an empty result.
            ASSERT_TRUE(drawn.has_value());
            EXPECT_EQ(drawn->decimals, c.decimals);
            EXPECT_GE(drawn->units, c.lowest);
            EXPECT_LE(drawn->units, c.highest);
        }
    }
}

}  // namespace
}  // namespace xiaoxi
