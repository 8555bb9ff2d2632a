// The program's pseudo-random generator. It is a value so that tests can start
// it from a known state and replay a sequence exactly.
#pragma once

#include <cstdint>

namespace xiaoxi {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t state = 0) : state_(state) {}

    // Seeds from the millisecond tick count, so each start differs.
    void seedRandom();

    // A whole number from lo to hi; negative bounds count as 0, equal bounds
    // return without advancing the generator.
    std::int32_t randomInt(std::int32_t lo, std::int32_t hi);

    // A number between the bounds with as many decimals as their texts show.
    double randomInRange(double minimum, double maximum);

    std::uint32_t state() const { return state_; }

private:
    // One step of the recurrence; bits 16 to 30 of the new state (0 to 32767).
    std::uint32_t next();

    std::uint32_t state_;
};

}  // namespace xiaoxi
