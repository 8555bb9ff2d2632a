#include "engine/random_generator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace xiaoxi {

namespace {

constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
constexpr unsigned kDrawShift = 16;
constexpr std::uint32_t kDrawMask = 0x7FFF;
constexpr std::uint64_t kValuesPerStep = 32768;

constexpr std::int64_t kDecimalBase = 10;
// Scaled bounds stay within this magnitude, so that a span fits four steps
// (60 bits) and bound arithmetic cannot overflow. It holds every bound up to
// 2147483647 with eight decimals.
constexpr std::int64_t kLargestUnits = std::int64_t{1} << 58;

enum class Toward { Up, Down };

// The bound in units of 10^-decimals; when it has finer decimals than that,
// rounded toward the inside of the range so that no draw leaves it.
std::optional<std::int64_t> unitsOf(const SignificantDigits& bound, std::int32_t decimals,
                                    Toward toward) {
    const std::int64_t shift = static_cast<std::int64_t>(bound.exponent) + decimals;
    const auto digitCount = static_cast<std::int64_t>(bound.digits.size());
    const std::int64_t kept =
        shift >= 0 ? digitCount : std::max<std::int64_t>(digitCount + shift, 0);
    std::int64_t magnitude = 0;
    for (std::int64_t i = 0; i < kept; ++i) {
        magnitude = magnitude * kDecimalBase + (bound.digits[i] - '0');
    }
    for (std::int64_t i = 0; i < shift; ++i) {
        magnitude *= kDecimalBase;
        if (magnitude > kLargestUnits) {
            return std::nullopt;
        }
    }
    if (magnitude > kLargestUnits) {
        return std::nullopt;
    }
    // Digits are written without trailing zeros, so any dropped digit is a cut.
    const bool cut = kept < digitCount;
    std::int64_t units = bound.negative ? -magnitude : magnitude;
    if (cut) {
        units += toward == Toward::Up ? (bound.negative ? 0 : 1) : (bound.negative ? -1 : 0);
    }
    return units;
}

// How many decimals the bound's positional text shows.
std::int32_t decimalsOf(const SignificantDigits& bound) {
    return std::max(-bound.exponent, 0);
}

}  // namespace

void RandomGenerator::seedRandom() {
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    state_ = static_cast<std::uint32_t>(ticks.count());
}

std::uint32_t RandomGenerator::next() {
    state_ = state_ * kMultiplier + kIncrement;
    return (state_ >> kDrawShift) & kDrawMask;
}

std::uint64_t RandomGenerator::drawBelow(std::uint64_t span) {
    if (span <= kValuesPerStep) {
        return next() % span;
    }
    std::uint64_t reach = kValuesPerStep;
    int steps = 1;
    while (reach < span) {
        reach *= kValuesPerStep;
        ++steps;
    }
    // Combinations from `accepted` up would make the lowest values more likely.
    const std::uint64_t accepted = reach - reach % span;
    for (;;) {
        std::uint64_t combined = 0;
        for (int i = 0; i < steps; ++i) {
            combined = combined * kValuesPerStep + next();
        }
        if (combined < accepted) {
            return combined % span;
        }
    }
}

std::int32_t RandomGenerator::randomInt(std::int32_t lo, std::int32_t hi) {
    std::int64_t low = std::max(lo, 0);
    std::int64_t high = std::max(hi, 0);
    if (low > high) {
        std::swap(low, high);
    }
    if (low == high) {
        return static_cast<std::int32_t>(low);
    }
    const auto span = static_cast<std::uint64_t>(high - low + 1);
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(drawBelow(span)));
}

std::optional<ScaledNumber> RandomGenerator::randomInRange(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
        return std::nullopt;
    }
    const SignificantDigits lowBound = significantDigits(minimum);
    const SignificantDigits highBound = significantDigits(maximum);
    // Draw on the finest decimal either bound shows; only bounds far too fine
    // for their size (2000000000 beside 0.000000001) give up decimals.
    for (std::int32_t decimals = std::max(decimalsOf(lowBound), decimalsOf(highBound));
         decimals >= 0; --decimals) {
        const std::optional<std::int64_t> low = unitsOf(lowBound, decimals, Toward::Up);
        const std::optional<std::int64_t> high = unitsOf(highBound, decimals, Toward::Down);
        if (!low || !high) {
            continue;
        }
        // Shifted so that a negative minimum draws from zero up.
        const std::int64_t shift = *low < 0 ? -*low : 0;
        std::int64_t from = std::max<std::int64_t>(*low + shift, 0);
        std::int64_t to = std::max<std::int64_t>(*high + shift, 0);
        if (from > to) {
            std::swap(from, to);
        }
        std::int64_t drawn = from;
        if (from != to) {
            drawn +=
                static_cast<std::int64_t>(drawBelow(static_cast<std::uint64_t>(to - from + 1)));
        }
        return ScaledNumber{drawn - shift, decimals};
    }
    return std::nullopt;
}

}  // namespace xiaoxi
