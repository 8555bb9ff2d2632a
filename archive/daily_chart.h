// What the statistics page's chart shows of the days: the span of days a range
// choice covers, cut into bars of a day, a week, a month or years, the
// practised bars in runs of consecutive bars, and the names on its axis.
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

// What one bar stands for. A span of up to a year has a bar a day; a longer
// one a bar a calendar week (Monday to Sunday) up to five years, a calendar
// month up to thirty years, and beyond a year or a run of years, so that no
// chart has more than a few hundred bars to draw.
enum class BarUnit { Day, Week, Month, Year };

struct ChartBar {
    // The days it stands for, cut to the span.
    DaySpan days;
    Tally tally;

    bool operator==(const ChartBar&) const = default;
};

// Bars [first, last] by their index in the chart.
struct BarRun {
    int first = 0;
    int last = 0;

    bool operator==(const BarRun&) const = default;
};

struct AxisMark {
    // The index of the bar whose days hold the day named.
    int bar = 0;
    std::string text;

    bool operator==(const AxisMark&) const = default;
};

struct DailyChart {
    BarUnit unit = BarUnit::Day;
    // Years of a bar of BarUnit::Year: one unless the span is centuries long.
    int yearsPerBar = 1;
    // Every bar of the span, practised or not, the earliest first.
    std::vector<ChartBar> bars;
    // The practised bars, split wherever a bar without answers lies between
    // two: each run is one unbroken stretch of the line of shares, and the
    // bars between are gaps, never zero shares.
    std::vector<BarRun> runs;
    // The days the axis names, earliest first, few enough that their names
    // never run together, and no two alike (a chart axis keeps one of names
    // alike): every day of a week, and of up to a month every seventh day
    // counted back from the span's last ("3月7日"); up to thirteen months
    // the first days of months ("4月"; the first named and every January with
    // the year, "2026年1月"), up to eighteen of every third month and up to
    // about two years of every sixth, each with its year ("2026年4月");
    // beyond, the first days of about eight years ("2026年").
    std::vector<AxisMark> marks;
};

// The chart of the practised days in the span.
DailyChart dailyChart(const std::vector<DayTally>& days, DaySpan span);

}  // namespace xiaoxi
