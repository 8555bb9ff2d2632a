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

constexpr double kWholeShare = 100.0;
// Bars sit on whole x values; half a step either side shows the first and last whole.
constexpr double kHalfStep = 0.5;
constexpr int kPointSize = 5;
// The test axis numbers about this many tests, so that its numbers never run together.
constexpr std::size_t kMostTestTicks = 8;
const QColor kBarColour(164, 185, 127);
const QColor kLineColour(217, 138, 28);

QChart* emptyChart() {
    auto* chart = new QChart;
    chart->setMargins({});
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QCategoryAxis* dayAxis(DaySpan span) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Cut to the width between two marks, a month's name with its year would
    // lose its month; the marks are spaced so that whole names fit.
    axis->setTruncateLabels(false);
    axis->setRange(-kHalfStep, span.length() - kHalfStep);
    for (const AxisMark& mark : axisMarks(span)) {
        axis->append(QString::fromStdString(mark.text), mark.day - span.first);
    }
    return axis;
}

QValueAxis* countAxis(int largest) {
    auto* axis = new QValueAxis;
    axis->setRange(0, std::max(largest, 1));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->applyNiceNumbers();
    return axis;
}

QLineSeries* shareLine(const std::vector<DayTally>& run, int firstDay) {
    auto* line = new QLineSeries;
    line->setName(texts::shareSeries);
    line->setColor(kLineColour);
    // A run of one day would otherwise draw nothing.
    line->setPointsVisible(true);
    line->setMarkerSize(kPointSize);
    for (const DayTally& day : run) {
        line->append(day.day - firstDay, kWholeShare * day.tally.right / day.tally.answered);
    }
    return line;
}

}  // namespace

QChart* makeDailyChart(const PracticeStatistics& statistics, DaySpan span) {
    QChart* chart = emptyChart();
    auto* answered = new QBarSet(texts::answeredSeries);
    answered->setColor(kBarColour);
    answered->setPen(Qt::NoPen);
    QList<qreal> values(span.length(), 0);
    int largest = 0;
    const std::vector<std::vector<DayTally>> runs = practisedRuns(statistics.days, span);
    for (const std::vector<DayTally>& run : runs) {
        for (const DayTally& day : run) {
            values[day.day - span.first] = day.tally.answered;
            largest = std::max(largest, day.tally.answered);
        }
    }
    answered->append(values);
    auto* bars = new QBarSeries;
    bars->append(answered);
    chart->addSeries(bars);

    QCategoryAxis* days = dayAxis(span);
    QValueAxis* counts = countAxis(largest);
    auto* shares = new QValueAxis;
    shares->setRange(0, kWholeShare);
    shares->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    chart->addAxis(shares, Qt::AlignRight);
    bars->attachAxis(days);
    bars->attachAxis(counts);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QLineSeries* line = shareLine(runs[i], span.first);
        chart->addSeries(line);
        line->attachAxis(days);
        line->attachAxis(shares);
        // The legend names the share once, however often the line breaks.
        if (i > 0) {
            chart->legend()->markers(line).constFirst()->setVisible(false);
        }
    }
    return chart;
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
        speeds->append(static_cast<double>(i + 1), speed);
        fastest = std::max(fastest, speed);
    }
    chart->addSeries(speeds);
    auto* order = new QValueAxis;
    order->setTitleText(texts::testNumberAxis);
    order->setLabelFormat(QStringLiteral("%d"));
    order->setRange(1, std::max<double>(static_cast<double>(tests.size()), 2));
    order->setTickType(QValueAxis::TicksDynamic);
    order->setTickAnchor(1);
    order->setTickInterval(static_cast<double>(tests.size() / kMostTestTicks + 1));
    auto* perMinute = new QValueAxis;
    perMinute->setRange(0, std::max(fastest, 1.0));
    perMinute->applyNiceNumbers();
    chart->addAxis(order, Qt::AlignBottom);
    chart->addAxis(perMinute, Qt::AlignLeft);
    speeds->attachAxis(order);
    speeds->attachAxis(perMinute);
    return chart;
}

}  // namespace xiaoxi
