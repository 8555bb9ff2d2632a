#include "engine/random_generator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/numbers.h"

namespace xiaoxi {

namespace {

constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
constexpr unsigned kDrawShift = 16;
constexpr std::uint32_t kDrawMask = 0x7FFF;

constexpr double kDecimalBase = 10.0;
// The largest power of ten a double holds exactly; no bound shown with 13
// significant digits needs more decimals than this.
constexpr double kMaxScale = 1e22;

// A bound's digits read as a whole number: 2.5 gives 25, -1.5 gives 15, and a
// bound written with an exponent (1e-005) gives its own value.
double digitValue(double bound) {
    std::string text = formatNumber(bound);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.erase(point, 1);
    }
    return std::fabs(parseNumber(text));
}

// 10 to the power of the larger number of decimals the two bounds show.
double decimalScale(double minimum, double maximum) {
    const double minimumDigits = digitValue(minimum);
    const double maximumDigits = digitValue(maximum);
    double scale = 1.0;
    while (scale < kMaxScale && (exceeds(minimumDigits, std::fabs(minimum) * scale) ||
                                 exceeds(maximumDigits, std::fabs(maximum) * scale))) {
        scale *= kDecimalBase;
    }
    return scale;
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

std::int32_t RandomGenerator::randomInt(std::int32_t lo, std::int32_t hi) {
    // 64 bits keep hi - lo + 1 from overflowing. The historical cap of the
    // span at 2147483646 is left out: g never exceeds 32767, so capping a
    // span that wide could not change any result.
    std::int64_t low = std::max(lo, 0);
    std::int64_t high = std::max(hi, 0);
    if (low > high) {
        std::swap(low, high);
    }
    if (low == high) {
        return static_cast<std::int32_t>(low);
    }
    const std::int64_t draw = next();
    return static_cast<std::int32_t>(low + draw % (high - low + 1));
}

double RandomGenerator::randomInRange(double minimum, double maximum) {
    // Why the scale and the draw stay in doubles: as 32-bit integers, a bound
    // with more than nine decimals needs a scale the integer cannot hold (and
    // the scale search then never ends), and large scaled bounds overflow.
    // Whole-valued doubles follow the same rules as randomInt: for every span
    // of at least 32768 values the draw is lo + g, so in-range bounds give the
    // same results, and wider ones draw from their lowest 32768 steps.
    const double scale = decimalScale(minimum, maximum);
    const double low = std::round(minimum * scale);
    const double high = std::round(maximum * scale);
    const double shift = low < 0.0 ? -low : 0.0;
    // A negative (or NaN) bound counts as 0, as in randomInt.
    double from = low + shift >= 0.0 ? low + shift : 0.0;
    double to = high + shift >= 0.0 ? high + shift : 0.0;
    if (from > to) {
        std::swap(from, to);
    }
    double drawn = from;
    if (from != to) {
        drawn = from + std::fmod(static_cast<double>(next()), to - from + 1.0);
    }
    return (drawn - shift) / scale;
}

}  // namespace xiaoxi
