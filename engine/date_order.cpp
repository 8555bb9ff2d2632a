#include "engine/date_order.h"

#include <algorithm>
#include <cmath>

namespace xiaoxi {

namespace {

constexpr double kEarliestDateTime = -657434.0;  // 0100-01-01
constexpr double kLatestDateTime = 2958465.0;    // 9999-12-31

}  // namespace

double linearDateTime(double dateTime) {
    const double value = std::clamp(dateTime, kEarliestDateTime, kLatestDateTime);
    if (value >= 0.0) {
        return value;
    }
    // Before day 0 the whole part still names the day but the fraction counts
    // the time of day backwards; mirror the fraction to count it forwards.
    return 2.0 * std::trunc(value) - value;
}

}  // namespace xiaoxi
