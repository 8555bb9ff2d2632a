/*
 * Times the number routines that questions and answers pass through: formatting doubles, parsing
 * ASCII and full-width text, rounding exact values and writing them as decimals, drawing random
 * values within ranges, and a format followed by a parse. Each benchmark keeps its own index and
 * steps through a fixed table with `cycle`, so successive timed calls see different inputs instead
 * of one repeated case. `benchmark::DoNotOptimize` is applied to every result so the timed call
 * cannot be dropped as unused.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/exact_number.h"
#include "engine/numbers.h"
#include "engine/random_generator.h"

namespace {

// Values of the kinds questions produce: whole, short decimals, repeating
// fractions, very small and very large.
constexpr std::array<double, 8> kValues = {7,       2.5,        1.0 / 3, -0.75,
                                           0.00001, 1000.0 / 3, 1e13,    123.456};

// Besides plain forms, these cover exponent notation and a text with a leading space and trailing
// letters.
constexpr std::array<std::string_view, 8> kAsciiTexts = {
    "7", "2.5", "0.3333333333333", "-0.75", "1e-005", "333.3333333333", "1e+013", " 12.5abc"};

constexpr std::array<std::string_view, 4> kFullWidthTexts = {"１２．５", "－３", "７", "１ｅ３"};

// Each pair is a minimum and a maximum, including a range below zero and narrow fractional ones.
constexpr std::array<std::array<double, 2>, 4> kRanges = {
    {{1, 9}, {0.5, 2.5}, {-1.5, 1}, {0.29, 0.5}}};

constexpr std::int32_t kDecimals = 2;
// A fixed seed makes every run draw the same sequence, so timings compare across runs.
constexpr std::uint32_t kSeed = 12345;

// Returns the current item, then advances the caller's index, wrapping at the end: with 8 items,
// index 7 yields items[7] and leaves the index at 0. The reference stays valid because every table
// passed in is a namespace-level constant.
template <typename Array>
const auto& cycle(const Array& items, std::size_t& index) {
    const auto& item = items[index];
    index = (index + 1) % items.size();
    return item;
}

void BM_FormatNumber(benchmark::State& state) {
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xiaoxi::formatNumber(cycle(kValues, index)));
    }
}
BENCHMARK(BM_FormatNumber);

void BM_ParseNumberAscii(benchmark::State& state) {
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xiaoxi::parseNumber(cycle(kAsciiTexts, index)));
    }
}
BENCHMARK(BM_ParseNumberAscii);

void BM_ParseNumberFullWidth(benchmark::State& state) {
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xiaoxi::parseNumber(cycle(kFullWidthTexts, index)));
    }
}
BENCHMARK(BM_ParseNumberFullWidth);

// Exact values of the same kinds, rounded and written as expected answers.
const std::array<xiaoxi::ExactNumber, 8> kExactValues = {
    xiaoxi::ExactNumber(7),        xiaoxi::ExactNumber(5, 2),      xiaoxi::ExactNumber(1, 3),
    xiaoxi::ExactNumber(-3, 4),    xiaoxi::ExactNumber(1, 100000), xiaoxi::ExactNumber(1000, 3),
    xiaoxi::ExactNumber(10000000), xiaoxi::ExactNumber(15432, 125)};

// Rounding and decimal writing are timed together as one call chain.
void BM_RoundToAndWrite(benchmark::State& state) {
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            xiaoxi::decimalText(xiaoxi::roundTo(cycle(kExactValues, index), kDecimals)));
    }
}
BENCHMARK(BM_RoundToAndWrite);

void BM_RandomInRange(benchmark::State& state) {
    xiaoxi::RandomGenerator generator(kSeed);
    std::size_t index = 0;
    for (auto _ : state) {
        // Binds the two elements of the pair as the range's bounds.
        const auto& [minimum, maximum] = cycle(kRanges, index);
        benchmark::DoNotOptimize(generator.randomInRange(minimum, maximum));
    }
}
BENCHMARK(BM_RandomInRange);

// The path every typed answer and operand takes; the goal is 300 ns a call.
void BM_FormatThenParse(benchmark::State& state) {
    std::size_t index = 0;
    for (auto _ : state) {
        // Both conversions sit inside one timed call, so the figure is their combined cost.
        benchmark::DoNotOptimize(xiaoxi::parseNumber(xiaoxi::formatNumber(cycle(kValues, index))));
    }
}
BENCHMARK(BM_FormatThenParse);

}  // namespace
