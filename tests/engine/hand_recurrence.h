// The generator's recurrence written out again, independently of the engine,
// so that tests can predict every draw.
#pragma once

#include <cstdint>

namespace xiaoxi::testing {

struct HandRecurrence {
    std::uint32_t state;

    // Bits 16 to 30 of the next state.
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }

    // A draw of randomInt(lo, hi) for 0 <= lo < hi.
    int between(int lo, int hi) { return lo + next() % (hi - lo + 1); }
};

// The first state from which the next draw of randomInt(1, span) gives wanted.
inline std::uint32_t stateDrawing(int wanted, int span) {
    for (std::uint32_t state = 0;; ++state) {
        HandRecurrence hand{state};
        if (hand.between(1, span) == wanted) {
            return state;
        }
    }
}

}  // namespace xiaoxi::testing
