/*
 * Builds the Qt Charts shown on the statistics page. Each chart comes back new and without a
 * parent, and the caller takes it. makeDailyChart draws answered counts as bars against a category
 * axis whose marks come from the DailyChart. It adds a left count axis, a right percent axis, and
 * one share line per run of practised bars. makeTestChart plots questions per minute against test
 * numbers starting at 1.
 */
#include "shell/statistics_charts.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

// The percent scale is shared by the share line and the right axis.
constexpr double kWholeShare = 100.0;
// Bars sit on whole x values; half a step either side shows the first and last whole.
constexpr double kHalfStep = 0.5;
constexpr int kPointSize = 5;
// The test axis numbers about this many tests, so that its numbers never run together.
constexpr std::size_t kMostTestTicks = 8;
// The line colour is shared by the share line and the test speed line.
const QColor kBarColour(164, 185, 127);
const QColor kLineColour(217, 138, 28);

QChart* emptyChart() {
    auto* chart = new QChart;
    chart->setMargins({});
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// The bars' name in the legend, by what a bar stands for.
QString barsName(const DailyChart& daily) {
    // Day bars fall through to the general series name. Years with yearsPerBar of 5, for example,
    // get answeredPerYears filled with 5.
    switch (daily.unit) {
        case BarUnit::Day:
            break;
        case BarUnit::Week:
            return texts::answeredPerWeek;
        case BarUnit::Month:
            return texts::answeredPerMonth;
        case BarUnit::Year:
            return daily.yearsPerBar == 1 ? texts::answeredPerYear
                                          : texts::answeredPerYears.arg(daily.yearsPerBar);
    }
    return texts::answeredSeries;
}

QCategoryAxis* barAxis(const DailyChart& daily) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Cut to the width between two marks, a month's name with its year would
    // lose its month; the marks are spaced so that whole names fit.
    axis->setTruncateLabels(false);
    // With 12 bars the axis runs from -0.5 to 11.5, so bars 0 and 11 both show whole.
    axis->setRange(-kHalfStep, static_cast<double>(daily.bars.size()) - kHalfStep);
    for (const AxisMark& mark : daily.marks) {
        // Each label sits on the x value of its bar.
        axis->append(QString::fromStdString(mark.text), mark.bar);
    }
    return axis;
}

QValueAxis* countAxis(int largest) {
    auto* axis = new QValueAxis;
    // A chart with no answers gets the range 0 to 1 rather than 0 to 0; applyNiceNumbers may then
    // round the top up.
    axis->setRange(0, std::max(largest, 1));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->applyNiceNumbers();
    return axis;
}

QLineSeries* shareLine(const std::vector<ChartBar>& bars, BarRun run) {
    auto* line = new QLineSeries;
    line->setName(texts::shareSeries);
    line->setColor(kLineColour);
    // A run of one bar would otherwise draw nothing.
    line->setPointsVisible(true);
    line->setMarkerSize(kPointSize);
    // run.first to run.last is inclusive. 18 right of 24 answered gives 75. The runs hold only
    // bars with answers, as the header says.
    for (int i = run.first; i <= run.last; ++i) {
        const Tally& tally = bars[i].tally;
        line->append(i, kWholeShare * tally.right / tally.answered);
    }
    return line;
}

}  // namespace

QChart* makeDailyChart(const DailyChart& daily) {
    QChart* chart = emptyChart();
    auto* answered = new QBarSet(barsName(daily));
    answered->setColor(kBarColour);
    answered->setPen(Qt::NoPen);
    QList<qreal> values;
    values.reserve(static_cast<qsizetype>(daily.bars.size()));
    int largest = 0;
    for (const ChartBar& bar : daily.bars) {
        // Every bar is appended, with a zero where nothing was answered, so bar i stays at x = i
        // and lines up with the share points.
        values.append(bar.tally.answered);
        largest = std::max(largest, bar.tally.answered);
    }
    answered->append(values);
    auto* bars = new QBarSeries;
    bars->append(answered);
    chart->addSeries(bars);

    QCategoryAxis* marks = barAxis(daily);
    QValueAxis* counts = countAxis(largest);
    auto* shares = new QValueAxis;
    shares->setRange(0, kWholeShare);
    shares->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(marks, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    chart->addAxis(shares, Qt::AlignRight);
    // Bars and lines share the bottom axis; bars take the left count axis, and lines take the
    // right share axis.
    bars->attachAxis(marks);
    bars->attachAxis(counts);
    for (std::size_t i = 0; i < daily.runs.size(); ++i) {
        QLineSeries* line = shareLine(daily.bars, daily.runs[i]);
        chart->addSeries(line);
        line->attachAxis(marks);
        line->attachAxis(shares);
        // The legend names the share once, however often the line breaks.
        if (i > 0) {
            // markers(line) gives the marker of that series alone; only the first run's marker
            // stays visible.
            chart->legend()->markers(line).constFirst()->setVisible(false);
        }
    }
    return chart;
}

QString dailyChartName(const DailyChart& daily) {
    // Day charts have their own name; any other unit combines its bar name with the share.
    return daily.unit == BarUnit::Day ? texts::dailyChartName : barsName(daily) + texts::andShare;
}

QChart* makeTestChart(const std::vector<TestResult>& tests) {
    QChart* chart = emptyChart();
    auto* speeds = new QLineSeries;
    speeds->setName(texts::speedSeries);
    speeds->setColor(kLineColour);
    speeds->setPointsVisible(true);
    speeds->setMarkerSize(kPointSize);
    double fastest = 0;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const double speed = questionsPerMinute(tests[i]);
        // Tests are numbered from 1 on the x axis.
        speeds->append(static_cast<double>(i + 1), speed);
        fastest = std::max(fastest, speed);
    }
    chart->addSeries(speeds);
    auto* order = new QValueAxis;
    order->setTitleText(texts::testNumberAxis);
    order->setLabelFormat(QStringLiteral("%d"));
    // The range is at least 1 to 2, so a single test still has a span.
    order->setRange(1, std::max<double>(static_cast<double>(tests.size()), 2));
    order->setTickType(QValueAxis::TicksDynamic);
    order->setTickAnchor(1);
    // Integer division: 5 tests give an interval of 1, and 20 tests give 20/8 + 1 = 3, marking 1,
    // 4, 7 and so on from the anchor.
    order->setTickInterval(static_cast<double>(tests.size() / kMostTestTicks + 1));
    auto* perMinute = new QValueAxis;
    // With no measured speed, the axis still spans 0 to 1.
    perMinute->setRange(0, std::max(fastest, 1.0));
    perMinute->applyNiceNumbers();
    chart->addAxis(order, Qt::AlignBottom);
    chart->addAxis(perMinute, Qt::AlignLeft);
    speeds->attachAxis(order);
    speeds->attachAxis(perMinute);
    return chart;
}

}  // namespace xiaoxi
