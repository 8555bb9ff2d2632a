#include "archive/daily_chart.h"

#include <algorithm>

#include "archive/date_text.h"
#include "archive/statistics_words.h"

namespace xiaoxi {

namespace {

constexpr int kWeekDays = 7;
constexpr int kMonthDays = 30;
constexpr int kYearDays = 365;
// An axis names about this many years, so that its names never run together.
constexpr int kMostYearMarks = 8;
// Spans up to this long are named by days, up to the next by months.
constexpr int kLongestByDays = 31;
constexpr int kLongestByMonths = 800;
constexpr int kMonthsPerYear = 12;
// Beyond a year and a month, every third month only: January, April, July, October.
constexpr int kMostMonthsOneByOne = 13;
constexpr int kMonthsStepBeyond = 3;

int stepFor(int count) {
    return std::max(1, (count + kMostYearMarks - 1) / kMostYearMarks);
}

// The first day of a month, given as a month count from year 0.
int firstOfMonth(int months) {
    return dayNumber({months / kMonthsPerYear, months % kMonthsPerYear + 1, 1});
}

std::vector<AxisMark> dayMarks(DaySpan span) {
    // A week names each of its days; longer spans a day a week, in step with
    // the week that ends on their last day.
    const int step = span.length() <= kWeekDays ? 1 : kWeekDays;
    std::vector<AxisMark> marks;
    for (int day = span.last; day >= span.first; day -= step) {
        marks.push_back({day, statistics_words::dayMark(day)});
    }
    std::reverse(marks.begin(), marks.end());
    return marks;
}

std::vector<AxisMark> monthMarks(DaySpan span) {
    const LocalDateTime first = dateOfDay(span.first);
    const LocalDateTime last = dateOfDay(span.last);
    const int firstMonths = first.year * kMonthsPerYear + first.month - 1;
    const int lastMonths = last.year * kMonthsPerYear + last.month - 1;
    const int step = lastMonths - firstMonths + 1 <= kMostMonthsOneByOne ? 1 : kMonthsStepBeyond;
    std::vector<AxisMark> marks;
    for (int months = firstMonths; months <= lastMonths; ++months) {
        const int day = firstOfMonth(months);
        if (day < span.first || months % step != 0) {
            continue;
        }
        const bool withYear = marks.empty() || months % kMonthsPerYear == 0;
        marks.push_back({day, statistics_words::monthMark(day, withYear)});
    }
    return marks;
}

std::vector<AxisMark> yearMarks(DaySpan span) {
    const int firstYear = dateOfDay(span.first).year;
    const int lastYear = dateOfDay(span.last).year;
    const int step = stepFor(lastYear - firstYear + 1);
    std::vector<AxisMark> marks;
    for (int year = firstYear; year <= lastYear; ++year) {
        const int day = dayNumber({year, 1, 1});
        if (day >= span.first && year % step == 0) {
            marks.push_back({day, statistics_words::yearMark(day)});
        }
    }
    return marks;
}

}  // namespace

DaySpan spanOf(ChartRange range, int today, const std::vector<DayTally>& days) {
    switch (range) {
        case ChartRange::Week:
            return {today - kWeekDays + 1, today};
        case ChartRange::Month:
            return {today - kMonthDays + 1, today};
        case ChartRange::Year:
            return {today - kYearDays + 1, today};
        case ChartRange::All:
            break;
    }
    if (days.empty()) {
        return {today, today};
    }
    return {std::min(days.front().day, today), std::max(days.back().day, today)};
}

std::vector<std::vector<DayTally>> practisedRuns(const std::vector<DayTally>& days, DaySpan span) {
    std::vector<std::vector<DayTally>> runs;
    const auto from = std::lower_bound(days.begin(), days.end(), span.first,
                                       [](const DayTally& d, int day) { return d.day < day; });
    for (auto it = from; it != days.end() && it->day <= span.last; ++it) {
        if (runs.empty() || runs.back().back().day + 1 != it->day) {
            runs.emplace_back();
        }
        runs.back().push_back(*it);
    }
    return runs;
}

std::vector<AxisMark> axisMarks(DaySpan span) {
    if (span.length() <= kLongestByDays) {
        return dayMarks(span);
    }
    if (span.length() <= kLongestByMonths) {
        return monthMarks(span);
    }
    return yearMarks(span);
}

}  // namespace xiaoxi
