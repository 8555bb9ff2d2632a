#include "archive/daily_chart.h"

#include <algorithm>

#include "archive/date_text.h"
#include "archive/statistics_words.h"

namespace xiaoxi {

namespace {

constexpr int kMonthDays = 30;
constexpr int kYearDays = 365;
constexpr int kMonthsPerYear = 12;

// Spans up to these lengths have a bar a day, a week or a month.
constexpr int kLeapYearDays = 366;
constexpr int kLongestByDays = kLeapYearDays;
constexpr int kLongestByWeeks = 5 * kLeapYearDays;
constexpr int kLongestByMonths = 30 * kLeapYearDays;
// Beyond, a bar a year, or so many years a bar that there are no more bars than this.
constexpr int kMostYearBars = 300;
// Day 0, 30 December 1899, was a Saturday, the sixth day of a week that begins on Monday.
constexpr int kWeekdayOfDayZero = 5;

// An axis names about this many years, so that its names never run together.
constexpr int kMostYearMarks = 8;
// Spans up to this long are named by days, up to the next by months.
constexpr int kLongestNamedByDays = 31;
constexpr int kLongestNamedByMonths = 800;
// Beyond a year and a month, every third month (January, April, July,
// October) and beyond a year and a half every sixth (January, July), since
// each then bears its year.
constexpr int kMostMonthsOneByOne = 13;
constexpr int kMostMonthsByQuarters = 18;
constexpr int kQuarterMonths = 3;
constexpr int kHalfYearMonths = 6;

// a / b rounded up, for positive numbers.
int divideUp(int a, int b) {
    return (a + b - 1) / b;
}

// Months counted from January of year 0.
int monthsOf(int day) {
    const LocalDateTime date = dateOfDay(day);
    return date.year * kMonthsPerYear + date.month - 1;
}

// The first day of a month, given as months from January of year 0.
int firstOfMonth(int months) {
    return dayNumber({months / kMonthsPerYear, months % kMonthsPerYear + 1, 1});
}

// Monday 0 to Sunday 6; day numbers before day 0 are negative.
int weekdayOf(int day) {
    return ((day + kWeekdayOfDayZero) % daysPerWeek + daysPerWeek) % daysPerWeek;
}

struct BarCut {
    BarUnit unit = BarUnit::Day;
    int yearsPerBar = 1;
};

BarCut barCutOf(DaySpan span) {
    if (span.length() <= kLongestByDays) {
        return {BarUnit::Day};
    }
    if (span.length() <= kLongestByWeeks) {
        return {BarUnit::Week};
    }
    if (span.length() <= kLongestByMonths) {
        return {BarUnit::Month};
    }
    const int years = dateOfDay(span.last).year - dateOfDay(span.first).year + 1;
    return {BarUnit::Year, divideUp(years, kMostYearBars)};
}

// The first day of the bar after the one that holds the day. Runs of years
// begin with years divisible by their length, as the axis's years do.
int nextBarStart(BarCut cut, int day) {
    switch (cut.unit) {
        case BarUnit::Day:
            break;
        case BarUnit::Week:
            return day - weekdayOf(day) + daysPerWeek;
        case BarUnit::Month:
            return firstOfMonth(monthsOf(day) + 1);
        case BarUnit::Year: {
            const int year = dateOfDay(day).year;
            return dayNumber({year - year % cut.yearsPerBar + cut.yearsPerBar, 1, 1});
        }
    }
    return day + 1;
}

std::vector<ChartBar> emptyBars(BarCut cut, DaySpan span) {
    std::vector<ChartBar> bars;
    for (int first = span.first; first <= span.last;) {
        const int next = nextBarStart(cut, first);
        bars.push_back({{first, std::min(next - 1, span.last)}, {}});
        first = next;
    }
    return bars;
}

void countDays(const std::vector<DayTally>& days, std::vector<ChartBar>& bars) {
    const DaySpan span{bars.front().days.first, bars.back().days.last};
    auto bar = bars.begin();
    const auto from = std::lower_bound(days.begin(), days.end(), span.first,
                                       [](const DayTally& d, int day) { return d.day < day; });
    for (auto it = from; it != days.end() && it->day <= span.last; ++it) {
        while (bar->days.last < it->day) {
            ++bar;
        }
        bar->tally += it->tally;
    }
}

std::vector<BarRun> runsOf(const std::vector<ChartBar>& bars) {
    std::vector<BarRun> runs;
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
        if (bars[i].tally.answered == 0) {
            continue;
        }
        if (runs.empty() || runs.back().last + 1 != i) {
            runs.push_back({i, i});
        } else {
            runs.back().last = i;
        }
    }
    return runs;
}

// A day the axis names, before it is placed under its bar.
struct NamedDay {
    int day = 0;
    std::string text;
};

std::vector<NamedDay> dayNames(DaySpan span) {
    // A week names each of its days; longer spans a day a week, in step with
    // the week that ends on their last day.
    const int step = span.length() <= daysPerWeek ? 1 : daysPerWeek;
    std::vector<NamedDay> names;
    for (int day = span.last; day >= span.first; day -= step) {
        names.push_back({day, statistics_words::dayMark(day)});
    }
    std::reverse(names.begin(), names.end());
    return names;
}

std::vector<NamedDay> monthNames(DaySpan span) {
    const int firstMonths = monthsOf(span.first);
    const int lastMonths = monthsOf(span.last);
    const int monthsSpanned = lastMonths - firstMonths + 1;
    const int step = monthsSpanned <= kMostMonthsOneByOne     ? 1
                     : monthsSpanned <= kMostMonthsByQuarters ? kQuarterMonths
                                                              : kHalfYearMonths;
    std::vector<NamedDay> names;
    for (int months = firstMonths; months <= lastMonths; ++months) {
        const int day = firstOfMonth(months);
        if (day < span.first || months % step != 0) {
            continue;
        }
        // Months one by one name a month at most twice, the first time with
        // its year; months further apart name the same months in each year,
        // told apart only by their years.
        const bool withYear = step > 1 || names.empty() || months % kMonthsPerYear == 0;
        names.push_back({day, statistics_words::monthMark(day, withYear)});
    }
    return names;
}

std::vector<NamedDay> yearNames(DaySpan span) {
    const int firstYear = dateOfDay(span.first).year;
    const int lastYear = dateOfDay(span.last).year;
    const int step = divideUp(lastYear - firstYear + 1, kMostYearMarks);
    std::vector<NamedDay> names;
    for (int year = firstYear; year <= lastYear; ++year) {
        const int day = dayNumber({year, 1, 1});
        if (day >= span.first && year % step == 0) {
            names.push_back({day, statistics_words::yearMark(day)});
        }
    }
    return names;
}

std::vector<NamedDay> namedDays(DaySpan span) {
    if (span.length() <= kLongestNamedByDays) {
        return dayNames(span);
    }
    if (span.length() <= kLongestNamedByMonths) {
        return monthNames(span);
    }
    return yearNames(span);
}

// Names further apart than a bar, so each stands under a bar of its own.
std::vector<AxisMark> placeMarks(std::vector<NamedDay> names, const std::vector<ChartBar>& bars) {
    std::vector<AxisMark> marks;
    for (NamedDay& name : names) {
        const auto after =
            std::upper_bound(bars.begin(), bars.end(), name.day,
                             [](int day, const ChartBar& bar) { return day < bar.days.first; });
        marks.push_back({static_cast<int>(after - bars.begin()) - 1, std::move(name.text)});
    }
    return marks;
}

}  // namespace

DaySpan spanOf(ChartRange range, int today, const std::vector<DayTally>& days) {
    switch (range) {
        case ChartRange::Week:
            return {today - daysPerWeek + 1, today};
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

DailyChart dailyChart(const std::vector<DayTally>& days, DaySpan span) {
    const BarCut cut = barCutOf(span);
    DailyChart chart{cut.unit, cut.yearsPerBar, emptyBars(cut, span), {}, {}};
    countDays(days, chart.bars);
    chart.runs = runsOf(chart.bars);
    chart.marks = placeMarks(namedDays(span), chart.bars);
    return chart;
}

}  // namespace xiaoxi
