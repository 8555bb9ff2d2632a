/*
 * Checks that linearDateTime turns a raw day value into one that grows with time. Before the
 * epoch, the integer part still names the day and the fraction is a time of day counted forward.
 * Raw values are first clamped to the earliest and latest supported dates.
 */
#include "engine/date_order.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace xiaoxi {
namespace {

constexpr double kEarliest = -657434;  // 0100-01-01
constexpr double kLatest = 2958465;    // 9999-12-31

struct DateCase {
    std::string name;
    double value;
    double expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class LinearDateTimeTest : public testing::TestWithParam<DateCase> {};

TEST_P(LinearDateTimeTest, CountsTheTimeOfDayForward) {
    EXPECT_EQ(linearDateTime(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinearDateTimeTest,
                         testing::Values(DateCase{"Epoch", 0, 0}, DateCase{"AfterEpoch", 1.5, 1.5},
                                         DateCase{"EpochAfternoon", -0.5, 0.5},  // day 0 at 12:00
                                         DateCase{"DayBeforeMorning", -1.25, -0.75},
                                         DateCase{"DayBeforeMidnight", -1, -1},
                                         DateCase{"TwoDaysBeforeEvening", -2.75, -1.25},
                                         DateCase{"Earliest", kEarliest, kEarliest},
                                         DateCase{"BeforeEarliest", -1e7, kEarliest},
                                         DateCase{"EarliestAfternoon", kEarliest - 0.5, kEarliest},
                                         DateCase{"Latest", kLatest, kLatest},
                                         DateCase{"AfterLatest", 1e7, kLatest}),
                         [](const testing::TestParamInfo<DateCase>& info) {
                             return info.param.name;
                         });

TEST(LinearDateTimeTest, KeepsChronologicalOrderAcrossTheEpoch) {
    // Raw values in time order: 1899-12-28 06:00 and 18:00, 1899-12-29 00:00
    // and 12:00, 1899-12-30 06:00, 1899-12-31 00:00.
    const std::array<double, 6> chronological = {-2.25, -2.75, -1, -1.5, 0.25, 1};
    // Mapped, the raw values become -1.75, -1.25, -1, -0.5, 0.25 and 1, strictly increasing, even
    // though the raw values are not in order.
    for (std::size_t i = 1; i < chronological.size(); ++i) {
        SCOPED_TRACE(chronological[i]);
        EXPECT_LT(linearDateTime(chronological[i - 1]), linearDateTime(chronological[i]));
    }
}

}  // namespace
}  // namespace xiaoxi
