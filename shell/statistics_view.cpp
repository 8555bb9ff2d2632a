/*
 * Shows statistics as a widget laid over a result page's grid. A control row holds the range
 * choice and the save and print buttons. The content holds the daily chart on the left and the
 * words and test chart on the right. The words and test chart are filled once at construction; the
 * daily chart is rebuilt on each range change. An event filter on the grid keeps the view covering
 * it, and saving and printing both use a grab of the content area without the control row.
 */
#include "shell/statistics_view.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QVBoxLayout>

#include "archive/daily_chart.h"
#include "archive/statistics_words.h"
#include "shell/control_design.h"
#include "shell/prompts.h"
#include "shell/statistics_charts.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

// The chart takes this share of the width, the words the rest.
constexpr int kChartStretch = 3;
// With a stretch of 3 to 2, the chart gets three fifths of the width.
constexpr int kWordsStretch = 2;
const char kPictureFormat[] = "PNG";

// Through a save file: a full disk leaves the picture it would replace whole,
// and the failure is told rather than a cut-off file left behind. In a folder
// that takes no new file, a picture there is written over in place, as before.
bool writePicture(const QImage& picture, const QString& path) {
    QSaveFile file(path);
    // In a folder where no temporary file can be made, QSaveFile writes the target directly.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QImageWriter writer(&file, kPictureFormat);
    if (!writer.write(picture)) {
        // Cancelling leaves any existing picture at path untouched; commit reports whether the
        // final rename or write succeeded.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
// Replaces the spaces inside one kind's figure so a line wraps only between kinds.
constexpr QChar kNoBreakSpace(0x00A0);

QLabel* addWordsLabel(QWidget* parent, QLayout* column, const QString& name) {
    auto* label = new QLabel(parent);
    nameControl(label, name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(label);
    return label;
}

QChartView* makeChartView(QWidget* parent, const QString& name, const QString& spokenName) {
    auto* view = new QChartView(parent);
    nameControl(view, name, spokenName);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Gives the view a new chart; a chart view leaves its former chart to the caller.
void replaceChart(QChartView* view, QChart* chart) {
    // The former chart is deleted only after setChart, so the view never holds a deleted chart.
    QChart* former = view->chart();
    view->setChart(chart);
    delete former;
}

}  // namespace

StatisticsView::StatisticsView(QWidget* grid, PracticeStatistics statistics, int today,
                               Actions actions)
    : QWidget(grid),
      statistics_(std::move(statistics)),
      today_(today),
      actions_(std::move(actions)) {
    nameControl(this, QStringLiteral("统计页"), texts::statisticsTitle);
    // The grid below must not show through.
    setAutoFillBackground(true);

    auto* page = new QVBoxLayout(this);
    page->addLayout(makeControlRow());
    // Only the content row stretches; the control row keeps its natural height.
    page->addWidget(makeContent(), 1);

    showWords();
    showRange();
    // Connecting after the first showRange means setCurrentIndex in makeControlRow cannot trigger
    // showRange before dailyView_ exists.
    connect(range_, &QComboBox::currentIndexChanged, this, [this] { showRange(); });

    // Starts covering the grid; the event filter keeps this true on each resize.
    setGeometry(grid->rect());
    grid->installEventFilter(this);
    show();
}

QLayout* StatisticsView::makeControlRow() {
    auto* row = new QHBoxLayout;
    auto* rangeLabel = new QLabel(texts::statisticsRange, this);
    range_ = new QComboBox(this);
    nameControl(range_, QStringLiteral("组合框统计范围"), texts::statisticsRangeName);
    range_->addItems({texts::rangeWeek, texts::rangeMonth, texts::rangeYear, texts::rangeAll});
    // Combo items follow ChartRange's order (Week, Month, Year, All), so an index casts straight
    // to a ChartRange.
    range_->setCurrentIndex(static_cast<int>(ChartRange::Month));
    rangeLabel->setBuddy(range_);
    auto* save = new QPushButton(texts::savePicture, this);
    nameControl(save, QStringLiteral("按钮保存图片"));
    auto* print = new QPushButton(texts::printPage, this);
    nameControl(print, QStringLiteral("按钮打印"));
    row->addWidget(rangeLabel);
    row->addWidget(range_);
    row->addStretch();
    row->addWidget(save);
    row->addWidget(print);
    connect(save, &QPushButton::clicked, this, [this] { savePicture(); });
    connect(print, &QPushButton::clicked, this, [this] { printPicture(); });
    return row;
}

// The chart on the left, the words and the tests' chart on the right.
QWidget* StatisticsView::makeContent() {
    content_ = new QWidget(this);
    content_->setAutoFillBackground(true);
    auto* body = new QHBoxLayout(content_);
    body->setContentsMargins({});
    dailyView_ = makeChartView(content_, QStringLiteral("图表每日做题"), texts::dailyChartName);
    body->addWidget(dailyView_, kChartStretch);
    auto* words = new QVBoxLayout;
    totals_ = addWordsLabel(content_, words, QStringLiteral("标签总计"));
    week_ = addWordsLabel(content_, words, QStringLiteral("标签最近一周"));
    bestDay_ = addWordsLabel(content_, words, QStringLiteral("标签最好的一天"));
    kinds_ = addWordsLabel(content_, words, QStringLiteral("标签各类题"));
    weakest_ = addWordsLabel(content_, words, QStringLiteral("标签最弱一类"));
    tests_ = addWordsLabel(content_, words, QStringLiteral("标签口算测验"));
    testView_ = makeChartView(content_, QStringLiteral("图表口算测验"), texts::testChartName);
    words->addWidget(testView_, 1);
    body->addLayout(words, kWordsStretch);
    return content_;
}

bool StatisticsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    // The event is passed on, not consumed, so the grid still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void StatisticsView::showRange() {
    const auto range = static_cast<ChartRange>(range_->currentIndex());
    // spanOf turns the chosen range and today into the days to chart, and dailyChart groups them
    // into bars.
    const DailyChart daily = dailyChart(statistics_.days, spanOf(range, today_, statistics_.days));
    replaceChart(dailyView_, makeDailyChart(daily));
    // The accessible name follows the bars' unit, which may change with the range.
    dailyView_->setAccessibleName(dailyChartName(daily));
}

void StatisticsView::showWords() {
    namespace words = statistics_words;
    totals_->setText(QString::fromStdString(words::totals(statistics_.total())));
    week_->setText(QString::fromStdString(words::weekComparison(recentWeeks(statistics_, today_))));
    bestDay_->setText(QString::fromStdString(words::bestDay(bestDay(statistics_.days))));
    QStringList kinds;
    for (int i = 0; i < questionKindCount; ++i) {
        // Each kind's figure stays on one line when the words wrap.
        kinds.append(QString::fromStdString(
                         words::kindShare(static_cast<QuestionKind>(i), statistics_.kinds[i]))
                         .replace(QLatin1Char(' '), kNoBreakSpace));
    }
    kinds_->setText(kinds.join(QStringLiteral("　")));
    weakest_->setText(QString::fromStdString(words::weakestKind(statistics_.kinds)));
    tests_->setText(QString::fromStdString(words::testSpeeds(statistics_.tests)));
    // Stopped tests are left out of the chart but stay in the words above. With none left the
    // chart is hidden; since this runs once, it stays hidden.
    const std::vector<TestResult> counted = testsNotStopped(statistics_.tests);
    if (counted.empty()) {
        testView_->hide();
    } else {
        replaceChart(testView_, makeTestChart(counted));
    }
}

QImage StatisticsView::picture() const {
    // Only content_ is grabbed, so the buttons and range box are not in the picture.
    return content_->grab().toImage();
}

void StatisticsView::savePicture() {
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The dialog starts in the user's documents folder with the default picture name.
    const QString path =
        actions_.chooseSaveFile(this, texts::savePictureCaption,
                                documents.filePath(texts::pictureFileName), texts::pictureFilter);
    // An empty path covers both a cancel and a refused choice of the archive, and each is already
    // handled.
    if (path.isEmpty()) {
        return;
    }
    if (!writePicture(picture(), path)) {
        actions_.prompts.inform(texts::pictureNotSaved);
    }
}

void StatisticsView::printPicture() {
    // A cancelled dialog needs no word; a failure would otherwise pass unnoticed.
    if (actions_.printPicture(this, picture()) == PrintOutcome::Failed) {
        actions_.prompts.inform(texts::pictureNotPrinted);
    }
}

}  // namespace xiaoxi
