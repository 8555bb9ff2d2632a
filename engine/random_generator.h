// The program's pseudo-random generator. It is a value so that tests can start
// it from a known state and replay a sequence exactly.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/numbers.h"

namespace xiaoxi {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t state = 0) : state_(state) {}

    // Seeds from the millisecond tick count, so each start differs.
    void seedRandom();

    // A whole number from lo to hi, each equally likely; negative bounds count
    // as 0, equal bounds return without advancing the generator.
    std::int32_t randomInt(std::int32_t lo, std::int32_t hi);

    // A number between the bounds in steps of the finest decimal their texts
    // show, every step equally likely; nothing when a bound is not a finite
    // number or too large to draw from.
    std::optional<ScaledNumber> randomInRange(double minimum, double maximum);

    std::uint32_t state() const { return state_; }

private:
    // One step of the recurrence; bits 16 to 30 of the new state (0 to 32767).
    std::uint32_t next();

    // 0 to span - 1. One step for a span of at most 32768 values (as the
    // recurrence has always been used); wider spans combine steps and draw
    // again on the rare combinations that would favour some values.
    std::uint64_t drawBelow(std::uint64_t span);

    std::uint32_t state_;
};

}  // namespace xiaoxi
