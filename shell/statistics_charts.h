// The statistics page's charts, drawn from the figures below the shell.
#pragma once

#include <QString>

#include <vector>

#include "archive/daily_chart.h"
#include "archive/practice_statistics.h"

class QChart;

namespace xiaoxi {

// Per bar of the chart, the questions answered as bars on the left axis and
// the share answered right as a line, 0 to 100 %, on the right axis. Bar i and
// the line's point at x = i are the same days; bars without answers have no
// bar (a zero) and break the line, one line series per run of practised bars.
QChart* makeDailyChart(const DailyChart& daily);

// What a screen reader calls the chart: its bars' name and the share.
QString dailyChartName(const DailyChart& daily);

// Questions per minute of each timed test, in the order they were taken.
QChart* makeTestChart(const std::vector<TestResult>& tests);

}  // namespace xiaoxi
