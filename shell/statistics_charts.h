// The statistics page's charts, drawn from the figures below the shell.
#pragma once

#include <vector>

#include "archive/daily_chart.h"
#include "archive/practice_statistics.h"

class QChart;

namespace xiaoxi {

// Per day of the span, the questions answered as bars on the left axis and
// the share answered right as a line, 0 to 100 %, on the right axis. Bar i and
// the line's point at x = i are the span's day i; days without answers have
// no bar (a zero) and break the line, one line series per run of practised days.
QChart* makeDailyChart(const PracticeStatistics& statistics, DaySpan span);

// Questions per minute of each timed test, in the order they were taken.
QChart* makeTestChart(const std::vector<TestResult>& tests);

}  // namespace xiaoxi
