// What the statistics page's chart shows of the days: the span of days a range
// choice covers, the practised days in runs of consecutive days, and the days
// its axis names.
#pragma once

#include <string>
#include <vector>

#include "archive/practice_statistics.h"

namespace xiaoxi {

// 7 天, 30 天, 1 年, 全部.
enum class ChartRange { Week, Month, Year, All };

// Days [first, last] by day number.
struct DaySpan {
    int first = 0;
    int last = 0;

    int length() const { return last - first + 1; }
    bool operator==(const DaySpan&) const = default;
};

// The last 7, 30 or 365 days up to today; all of them from the first
// practised day (today when none was) to the later of today and the last
// practised day, since a clock set wrong may have dated answers ahead.
DaySpan spanOf(ChartRange range, int today, const std::vector<DayTally>& days);

// The practised days of the span, earliest first, split wherever a day
// without answers lies between two: each run is one unbroken stretch of the
// line of shares, and the days between are gaps, never zero shares.
std::vector<std::vector<DayTally>> practisedRuns(const std::vector<DayTally>& days, DaySpan span);

struct AxisMark {
    int day = 0;
    std::string text;

    bool operator==(const AxisMark&) const = default;
};

// The days the axis names, few enough that their names never run together,
// earliest first: every day of a week, and of up to a month every seventh day
// counted back from the span's last ("3月7日"); up to about two years the
// first days of months, of every third month beyond thirteen ("4月"; the first
// named and every January with the year, "2026年1月"); beyond, the first days
// of about eight years ("2026年").
std::vector<AxisMark> axisMarks(DaySpan span);

}  // namespace xiaoxi
