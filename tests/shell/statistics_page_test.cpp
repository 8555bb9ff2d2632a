// The statistics page (统计) on the real widgets, over a real archive, the
// unsaved practice log and a clock the test sets.
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <vector>

#include "archive/test_results.h"
#include "archive_files.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "shell/picture_printing.h"
#include "shell/statistics_view.h"
#include "shell/toolbar_entries.h"
#include "toolbar_click.h"
#include "window_fixture.h"

using namespace xiaoxi;
using testing::fileBytes;
using testing::WindowFixture;

namespace {

using Run = QList<QPointF>;

// Builds one archive row for an answered question: the question text, a fixed "0", the mark (√
// right, × wrong), and the date and time text that formatDateTime makes of when.
ArchiveRecord answerOn(const char* question, const char* mark, const LocalDateTime& when) {
    const DateTimeText stamp = formatDateTime(when);
    return {question, "0", mark, stamp.date, stamp.time, "\x12"};
}

// The archive the tests read, with today 7 March 2026: three of the last
// seven days practised, one day of the week before, one day besides within
// 30 days and one within a year.
std::vector<ArchiveRecord> practisedRecords() {
    // Today, 7 March, holds three answers with two right; the unsaved right answer that practise
    // adds makes four answered and three right, the 4 and 75 of the last bar and point. All eleven
    // answers give 8 right, and 8 ÷ 11 ≈ 73%.
    return {
        answerOn("2＋3", "√", {2026, 3, 7, 9, 0, 0}),
        answerOn("2＋3", "×", {2026, 3, 7, 9, 1, 0}),
        answerOn("4×5", "√", {2026, 3, 7, 9, 2, 0}),
        answerOn("8÷2", "√", {2026, 3, 6, 9, 0, 0}),
        answerOn("8÷2", "√", {2026, 3, 6, 9, 1, 0}),
        answerOn("5－1", "×", {2026, 3, 3, 9, 0, 0}),
        answerOn("6－2", "√", {2026, 2, 25, 9, 0, 0}),
        answerOn("6－3", "×", {2026, 2, 25, 9, 1, 0}),
        answerOn("1＋1", "√", {2026, 2, 20, 9, 0, 0}),
        answerOn("3＋3", "√", {2025, 6, 1, 9, 0, 0}),
    };
}

// The chart of answers per day, or per week on long spans, found by its object name.
QChart* dailyChart(const WindowFixture& f) {
    return f.control<QChartView>("图表每日做题")->chart();
}

// The answered counts are the first set of the first bar series; the result is null when the chart
// has no bar series.
const QBarSet* answeredBars(QChart* chart) {
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QBarSeries*>(series)) {
            return bars->barSets().constFirst();
        }
    }
    return nullptr;
}

// The questions answered per bar of the span, as the bars stand.
QList<qreal> barValues(QChart* chart) {
    // Stays empty when there are no bars, so a comparison with the expected bars then fails
    // instead of crashing.
    QList<qreal> values;
    if (const QBarSet* set = answeredBars(chart)) {
        for (int i = 0; i < set->count(); ++i) {
            values.append(set->at(i));
        }
    }
    return values;
}

QCategoryAxis* barAxis(QChart* chart) {
    // Null when the first horizontal axis is not a category axis, which the caller checks with
    // QVERIFY.
    return qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst());
}

// Each unbroken stretch of the line of shares.
QList<Run> lineRuns(QChart* chart) {
    // Each QLineSeries of the chart becomes one Run, so the comparison sees how the line is split
    // at days without practice.
    QList<Run> runs;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series)) {
            runs.append(line->points());
        }
    }
    return runs;
}

// Bars of nothing but the given days (index, questions answered).
QList<qreal> barsAt(int days, const QList<QPair<int, qreal>>& practised) {
    // Starts with a zero for every day, then sets the answered count at each given index.
    QList<qreal> values(days, 0);
    for (const auto& [index, answered] : practised) {
        values[index] = answered;
    }
    return values;
}

QString words(const WindowFixture& f, const char* label) {
    return f.control<QLabel>(label)->text();
}

bool isRunning(const WindowFixture& f) {
    // The start button reads 结束 while a run is going on.
    return f.startButton()->text() == QStringLiteral("结束");
}

}  // namespace

class StatisticsPageTest : public QObject {
    Q_OBJECT

private:
    // The archive above and one right answer of today not saved yet, and
    // three timed tests, of which the quickest was stopped.
    static void practise(WindowFixture& f) {
        // Writes the archive fresh, then saves three test results through saveTestResult, each of
        // which must report Done.
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder), practisedRecords()));
        const TestResult first{{2026, 3, 1, 9, 0, 0},  "20 题", 20, 19, 100,
                               TestEnding::AllAnswered};
        // Worked: 20 × 60 ÷ 100 = 12 and 20 × 60 ÷ 75 = 16 a minute for the two whole tests, which
        // are the points of the test chart; the stopped one would give 10 × 60 ÷ 10 = 60.
        const TestResult stopped{{2026, 3, 3, 9, 0, 0}, "20 题", 10, 10, 10, TestEnding::Stopped};
        const TestResult second{{2026, 3, 6, 9, 0, 0},  "20 题", 20, 20, 75,
                                TestEnding::AllAnswered};
        for (const TestResult& result : {first, stopped, second}) {
            QCOMPARE(saveTestResult(testing::archivePath(f.folder).toStdString(), result).status,
                     TestResultStatus::Done);
        }
        // Fixes the question to 2＋3, starts a run, answers 5 and ends it, which leaves one right
        // answer of today in the practice log but not in the archive.
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.answer(QStringLiteral("5"));
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        QVERIFY(!isRunning(f));
    }

private slots:
    void showsTheLastThirtyDaysAndTheFiguresInWords() {
        WindowFixture f;
        practise(f);
        QCOMPARE(testing::entryHint(f, entry_index::statistics), QStringLiteral("统计"));
        testing::clickEntry(f, entry_index::statistics);

        QCOMPARE(testing::pageTitles(f), (QStringList{"习题", "统计"}));
        // The page entries stay disabled while the statistics page is shown.
        QVERIFY(testing::pageEntriesEnabled(f, false));
        QVERIFY(f.control<QChartView>("图表每日做题")->isVisible());
        QCOMPARE(f.control<QComboBox>("组合框统计范围")->currentText(), QStringLiteral("30 天"));
        // Day 29 is today, with the unsaved answer; the days between are gaps.
        QCOMPARE(barValues(dailyChart(f)),
                 barsAt(30, {{14, 1}, {19, 2}, {25, 1}, {28, 2}, {29, 4}}));
        // Indexes count back from today at 29: 25 February is ten days before 7 March, so it is
        // 19. Days 28 and 29 are neighbours and join into one run, while each day set apart by
        // gaps is a run of one point.
        QCOMPARE(lineRuns(dailyChart(f)),
                 (QList<Run>{{{14, 100}}, {{19, 50}}, {{25, 0}}, {{28, 100}, {29, 75}}}));

        // Last seven days, 1 to 7 March: seven answers with five right, 71%; the week before has
        // only 25 February, one right of two, 50%, hence 21 higher.
        QCOMPARE(words(f, "标签总计"), QStringLiteral("共做 11 题，答对 8 题，正确率 73%"));
        QCOMPARE(words(f, "标签最近一周"), QStringLiteral("最近 7 天正确率 71%，比前一周高 21%"));
        QCOMPARE(words(f, "标签最好的一天"),
                 QStringLiteral("答对最多的一天：2026年3月7日，答对 3 题，共 4 题"));
        // Each kind's figure is kept from wrapping by no-break spaces.
        QCOMPARE(words(f, "标签各类题").replace(QChar(0x00A0), QLatin1Char(' ')),
                 QStringLiteral("＋ 80%（5 题）　－ 33%（3 题）　× 100%（1 题）　÷ 100%（2 题）"
                                "　混合 没有做过"));
        // ＋ has five answers with four right, 80%; － has three with one right, 33%, the lowest of
        // the kinds practised; 混合 has no answers at all.
        QCOMPARE(words(f, "标签最弱一类"), QStringLiteral("最弱的是 －，正确率 33%"));
        // The stopped test, at 60 a minute, is no result.
        QCOMPARE(words(f, "标签口算测验"),
                 QStringLiteral("口算测验 2 次（另有 1 次中途结束，不计），最近一次每分钟 16 "
                                "题，最快每分钟 16 题"));
        auto* tests = f.control<QChartView>("图表口算测验");
        QVERIFY(tests->isVisible());
        // Only the two whole tests become points, numbered 1 and 2 in their order.
        QCOMPARE(lineRuns(tests->chart()), (QList<Run>{{{1, 12}, {2, 16}}}));
    }

    void theRangeChoiceChangesTheDaysShown_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<qreal>>("bars");
        QTest::addColumn<int>("runs");
        // The rows give the combo box order as 7 天, 30 天, 1 年, 全部 at indexes 0 to 3. In seven
        // days, 3 March stands alone at 2 and 6 and 7 March join at 5 and 6, which makes two runs.
        QTest::newRow("7 天") << 0 << barsAt(7, {{2, 1}, {5, 2}, {6, 4}}) << 2;
        // In a year, 364 is today and 85 is 1 June 2025, 279 days back; the four lone days and the
        // 6 and 7 March pair make five runs.
        QTest::newRow("1 年") << 2
                              << barsAt(365,
                                        {{85, 1}, {349, 1}, {354, 2}, {360, 1}, {363, 2}, {364, 4}})
                              << 5;
        // From 1 June 2025, the first day practised, to today.
        QTest::newRow("全部") << 3
                              << barsAt(280,
                                        {{0, 1}, {264, 1}, {269, 2}, {275, 1}, {278, 2}, {279, 4}})
                              << 5;
        QTest::newRow("30 天") << 1 << barsAt(30, {{14, 1}, {19, 2}, {25, 1}, {28, 2}, {29, 4}})
                               << 4;
    }

    void theRangeChoiceChangesTheDaysShown() {
        QFETCH(int, choice);
        QFETCH(QList<qreal>, bars);
        QFETCH(int, runs);
        WindowFixture f;
        practise(f);
        testing::clickEntry(f, entry_index::statistics);
        auto* range = f.control<QComboBox>("组合框统计范围");
        // Away first, so that every choice is a change.
        range->setCurrentIndex(choice == 0 ? 1 : 0);
        range->setCurrentIndex(choice);
        QCOMPARE(barValues(dailyChart(f)), bars);
        QCOMPARE(lineRuns(dailyChart(f)).size(), runs);
    }

    // A year and a half, as 全部 shows it from 1 March 2024 to 30 September
    // 2025: a bar a week from Monday to Sunday, and every sixth month named
    // with its year, each name kept by the axis.
    void longSpansShowWeeksUnderNamesOfTheirOwn() {
        WindowFixture f;
        // The clock is set to Tuesday 30 September 2025.
        f.now = {2025, 9, 30, 14, 30, 0};
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder),
                                     {
                                         answerOn("1＋1", "√", {2024, 3, 1, 9, 0, 0}),
                                         answerOn("1＋2", "√", {2024, 3, 4, 9, 0, 0}),
                                         answerOn("1＋3", "×", {2024, 3, 10, 9, 0, 0}),
                                         answerOn("1＋4", "√", {2024, 4, 1, 9, 0, 0}),
                                         answerOn("1＋5", "√", {2025, 9, 30, 9, 0, 0}),
                                         answerOn("1＋6", "×", {2025, 9, 30, 9, 1, 0}),
                                     }));
        testing::clickEntry(f, entry_index::statistics);
        f.control<QComboBox>("组合框统计范围")->setCurrentIndex(3);

        auto* view = f.control<QChartView>("图表每日做题");
        // 1 March 2024 was a Friday, so bar 0 is the week from Monday 26 February and holds only
        // that day. 4 and 10 March share bar 1, 1 April falls in bar 5, and today's two answers
        // fall in bar 83, the last of 84.
        QCOMPARE(barValues(view->chart()), barsAt(84, {{0, 1}, {1, 2}, {5, 1}, {83, 2}}));
        // Weeks 0 and 1 are neighbours and join into one run; shares are per week, so one right of
        // two gives 50.
        QCOMPARE(lineRuns(view->chart()),
                 (QList<Run>{{{0, 100}, {1, 50}}, {{5, 100}}, {{83, 50}}}));
        QCOMPARE(answeredBars(view->chart())->label(), QStringLiteral("每周做题数"));
        QCOMPARE(view->accessibleName(), QStringLiteral("每周做题数和正确率"));
        QCategoryAxis* axis = barAxis(view->chart());
        QVERIFY(axis);
        QCOMPARE(axis->categoriesLabels(), (QStringList{"2024年7月", "2025年1月", "2025年7月"}));
        // 1 July 2024 was the Monday of the nineteenth week.
        QCOMPARE(axis->endValue(QStringLiteral("2024年7月")), 18.0);
    }

    void savesAndPrintsThePageAsAPicture() {
        WindowFixture f;
        practise(f);
        testing::clickEntry(f, entry_index::statistics);
        auto* save = f.control<QPushButton>("按钮保存图片");

        // A cancelled dialog writes nothing.
        const QString picturePath = f.folder.filePath(QStringLiteral("统计.png"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(!QFile::exists(picturePath));

        f.fileToSave = picturePath;
        QTest::mouseClick(save, Qt::LeftButton);
        const QImage saved(picturePath, "PNG");
        QVERIFY(!saved.isNull());
        // The picture must be larger than 100 by 100 pixels, so an empty grab fails here.
        QVERIFY(saved.width() > 100 && saved.height() > 100);
        QVERIFY(f.prompts.shown.isEmpty());

        // A folder cannot be written as a file: the user is told.
        f.fileToSave = f.folder.path();
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("图片没有保存成功")});

        QTest::mouseClick(f.control<QPushButton>("按钮打印"), Qt::LeftButton);
        QCOMPARE(f.printed.size(), 1);
        // The printer is given a picture of the same size as the one saved.
        QCOMPARE(f.printed.constFirst().size(), saved.size());
    }

    // A picture is written whole or not at all, and never over the archive.
    void aPictureThatCannotBeWrittenWholeLeavesTheFilesAsTheyWere() {
        WindowFixture f;
        practise(f);
        testing::clickEntry(f, entry_index::statistics);
        auto* save = f.control<QPushButton>("按钮保存图片");

        const QString archive = testing::archivePath(f.folder);
        const QByteArray archiveBytes = fileBytes(archive);
        QVERIFY(!archiveBytes.isEmpty());
        // Choosing the archive itself as the picture file is refused with a prompt, and the
        // archive's bytes stay as they were.
        f.fileToSave = archive;
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("不能保存到存档文件本身，请换一个文件名")});
        QCOMPARE(fileBytes(archive), archiveBytes);

        // An earlier picture stays whole when the disk fills part way.
        f.prompts.shown.clear();
        f.fileToSave = f.folder.filePath(QStringLiteral("统计.png"));
        // 3000 bytes fit under the 4096-byte limit set below. The limit lasts only for its inner
        // block, so the reads that follow run without it.
        const QByteArray earlier(3000, 'x');
        {
            QFile file(f.fileToSave);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
        }
        {
            const testing::FileSizeLimit fullDisk(4096);
            QTest::mouseClick(save, Qt::LeftButton);
        }
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("图片没有保存成功")});
        QCOMPARE(fileBytes(f.fileToSave), earlier);
        // Hidden files are listed too, so a file left over from the failed write would show up
        // beside the archive and the earlier picture.
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("保存题库.edb"), QStringLiteral("统计.png")}));
    }

    // The printing itself, onto a PDF page, read back by an independent tool.
    void aPrintedPictureLandsOnThePage() {
        WindowFixture f;
        const QString pdfPath = f.folder.filePath(QStringLiteral("page.pdf"));
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        {
            QPdfWriter pdf(pdfPath);
            QVERIFY(paintPictureOnPage(pdf, picture));
        }
        QProcess images;
        // pdfimages -list prints a table of the images in the PDF, with width and height columns,
        // and the test needs that tool installed.
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath});
        QVERIFY(images.waitForFinished());
        const QStringList lines =
            QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // A heading of two lines, then one line per image.
        QCOMPARE(lines.size(), 3);
        // The one image must be 400 by 200 pixels, as painted.
        QVERIFY2(lines.last().contains(QStringLiteral(" 400   200 ")), qPrintable(lines.last()));
    }

    // The save dialog starts in the user's documents, and a print that failed
    // is told, while a cancelled one is not.
    void suggestsDocumentsAndTellsAFailedPrint_data() {
        QTest::addColumn<PrintOutcome>("outcome");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("printed") << PrintOutcome::Printed << QStringList{};
        QTest::newRow("cancelled") << PrintOutcome::Cancelled << QStringList{};
        QTest::newRow("failed") << PrintOutcome::Failed
                                << QStringList{QStringLiteral("打印失败，请检查打印机")};
    }

    void suggestsDocumentsAndTellsAFailedPrint() {
        QFETCH(PrintOutcome, outcome);
        QFETCH(QStringList, told);
        testing::RecordingPrompts prompts;
        QString suggested;
        int printed = 0;
        // The actions take the place of prompts, the save dialog and the printer. The dialog
        // records the suggested name and returns an empty path, so nothing is saved, and the
        // printer counts its calls and returns this row's outcome.
        const StatisticsView::Actions actions{
            prompts,
            [&suggested](QWidget*, const QString&, const QString& name, const QString&) {
                suggested = name;
                return QString();
            },
            [&printed, outcome](QWidget*, const QImage&) {
                ++printed;
                return outcome;
            }};
        const int today = dayNumber({2026, 3, 7});
        PracticeStatistics statistics;
        // A single practised day, today, gives the view something to show.
        statistics.days = {{today, {4, 3}}};
        QWidget grid;
        grid.resize(800, 500);
        // The view is a child of grid, so it is deleted along with grid when the test ends.
        auto* view = new StatisticsView(&grid, statistics, today, actions);
        grid.show();

        QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("按钮保存图片")),
                          Qt::LeftButton);
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(suggested, documents.filePath(QStringLiteral("统计.png")));
        QVERIFY(QDir::isAbsolutePath(suggested));

        QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("按钮打印")),
                          Qt::LeftButton);
        QCOMPARE(printed, 1);
        // Only a failed print adds a prompt; printed and cancelled leave prompts empty.
        QCOMPARE(prompts.shown, told);
    }

    void followsTheRulesOfResultPages() {
        WindowFixture f;
        practise(f);
        testing::clickEntry(f, entry_index::statistics);
        // A QPointer turns null once the chart is deleted, which is how the test sees the page's
        // charts go.
        QPointer<QChartView> chart = f.control<QChartView>("图表每日做题");

        testing::clickPage(f, 0);
        QVERIFY(testing::pageEntriesEnabled(f, true));
        QVERIFY(!chart->isVisible());
        testing::clickPage(f, 1);
        QVERIFY(testing::pageEntriesEnabled(f, false));
        QVERIFY(chart->isVisible());

        // A click on the header of the page shown closes it, and its charts go along.
        testing::clickPage(f, 1);
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
        QVERIFY(testing::pageEntriesEnabled(f, true));
        // The deletion may come later through the event loop, so it is polled for.
        QTRY_VERIFY(chart.isNull());
    }

    void waitsForTheRunToEnd() {
        WindowFixture f;
        practise(f);
        // A run is started and left going, so the statistics entry must refuse.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        testing::clickEntry(f, entry_index::statistics);
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("请先结束答题")});
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
        QVERIFY(isRunning(f));
    }

    void saysWhyNothingIsShown_data() {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<QString>("message");
        QTest::newRow("no archive") << false << QStringLiteral("存档打不开，无法统计");
        QTest::newRow("nothing practised") << true << QStringLiteral("还没有可以统计的练习");
    }

    void saysWhyNothingIsShown() {
        QFETCH(bool, archive);
        QFETCH(QString, message);
        WindowFixture f;
        if (archive) {
            // An archive with no records, unlike no archive at all, gets the other message.
            QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        }
        testing::clickEntry(f, entry_index::statistics);
        QCOMPARE(f.prompts.shown, QStringList{message});
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
        QVERIFY(testing::pageEntriesEnabled(f, true));
    }
};

// QTEST_MAIN makes the main function that runs every private slot in turn.
QTEST_MAIN(StatisticsPageTest)
#include "statistics_page_test.moc"
