// The search of the archive by date, run from the selection window on the real widgets.
#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

#include "archive_files.h"
#include "modal_watch.h"
#include "selection_controls.h"
#include "toolbar_click.h"
#include "window_fixture.h"

using namespace xiaoxi;
using testing::ArchiveTrouble;
using testing::clickPage;
using testing::columnTexts;
using testing::ModalWatch;
using testing::pageTitles;
using testing::SelectionControls;
using testing::WindowFixture;

// Lets the optional trouble type travel through QTest::addColumn and QFETCH as a data column.
Q_DECLARE_METATYPE(std::optional<xiaoxi::testing::ArchiveTrouble>)

namespace {

// Records 3 and 5 share a day and record 4 follows the next day; the others lie
// around them, one with leading zeros that no search may find, and a few test
// the order of days across a year's end and across months of one and two digits.
// Record 4's enciphered answer has bytes that are no UTF-8, as enciphered answers may.
const std::vector<ArchiveRecord> archived = {
    {"1＋1", "2", "√", "2013年5月6日", "9时", "r1"},
    {"2＋2", "4", "√", "2013年5月9日", "10时", "r2"},
    {"3＋3", "5", "×", "2013年5月7日", "8时30分", "r3"},
    {"4＋4", "8", "√", "2013年5月8日", "", "\x9A\xE9"},
    {"5＋5", "9", "10", "2013年5月7日", "23时59分59秒", "r5"},
    {"6＋6", "12", "√", "2013年05月10日", "7时", "r6"},
    {"7＋7", "14", "√", "2012年12月31日", "7时", "r7"},
    {"8＋8", "16", "√", "2013年1月1日", "7时", "r8"},
    {"9＋9", "18", "√", "2013年10月1日", "7时", "r9"},
    {"1＋9", "10", "√", "2013年9月30日", "7时", "r10"},
};

// Used only in comparisons: the result page's marks must not take this colour.
const QColor magenta(255, 0, 255);

// Filled in by the modal watch's callback while the selection window is open, and returned once 查找
// has been handled.
struct SearchSeen {
    int opened = 0;
    // Read just after 确定 is pressed: a successful search closes the window, a failed one leaves it
    // showing.
    bool stillOpen = false;
    // The date boxes just before 确定 was pressed, and after.
    QString startBefore;
    QString endBefore;
    QString startAfter;
    QString endAfter;
};

// How the user fills in the two dates.
using DateEntry = std::function<void(const SelectionControls&)>;

DateEntry typed(const QString& start, const QString& end) {
    // The texts are captured by value, since the function runs later inside the modal callback.
    return [start, end](const SelectionControls& c) {
        SelectionControls::enterDate(c.startBox(), start);
        SelectionControls::enterDate(c.endBox(), end);
        // Moving on lets the end box show the date it read.
        QTest::keyClick(c.endBox(), Qt::Key_Tab);
    };
}

DateEntry picked(QDate start, QDate end) {
    // Clicking each box opens its day picker; the boxes then show the picked day as 年月日 text, as
    // the first test checks.
    return [start, end](const SelectionControls& c) {
        QTest::mouseClick(c.startBox(), Qt::LeftButton);
        c.pickDay(start);
        QTest::mouseClick(c.endBox(), Qt::LeftButton);
        c.pickDay(end);
    };
}

// Opens the selection window from 查找, fills in the dates and presses 确定.
SearchSeen search(WindowFixture& f, const DateEntry& enterDates) {
    SearchSeen seen;
    // seen is captured by reference, so the values written while the window is open are there once
    // the click on 查找 returns.
    ModalWatch watch([&](QWidget* modal) {
        const SelectionControls c(modal);
        enterDates(c);
        seen.startBefore = c.startBox()->text();
        seen.endBefore = c.endBox()->text();
        QTest::mouseClick(c.okButton(), Qt::LeftButton);
        seen.stillOpen = modal->isVisible();
        seen.startAfter = c.startBox()->text();
        seen.endAfter = c.endBox()->text();
    });
    testing::clickEntry(f, entry_index::search);
    // The count shows whether exactly one selection window opened.
    seen.opened = watch.opened();
    return seen;
}

// Whether the user sees this grid where the grids lie.
bool seenOnTop(const WindowFixture& f, const LogGridView* grid) {
    // Asks which widget lies at the grid's centre, so a grid covered by another page's grid counts
    // as unseen even while it is visible.
    QWidget* seen = f.window->childAt(grid->geometry().center());
    // A hit on one of the grid's own child widgets also counts as the grid being seen.
    return seen == grid || grid->isAncestorOf(seen);
}

}  // namespace

class SearchByDateTest : public QObject {
    Q_OBJECT

private slots:
    // After each test, no window opened by a search may still be open.
    void cleanup() { testing::checkNoWindowLeftOpen(); }

    void matchesGoOnANewPageLastDayFirst() {
        WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        QVERIFY(testing::makeArchive(archive, archived));
        // A practice row waits unsaved, to show that 保存 cannot reach the result page.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // Starting, answering 1 and ending leaves one practice row that has not been saved.
        f.answer(QStringLiteral("1"));
        QTest::mouseClick(f.startButton(), Qt::LeftButton);

        // Picking 7 to 8 May finds records 3, 5 and 4.
        const SearchSeen seen = search(f, picked(QDate(2013, 5, 7), QDate(2013, 5, 8)));
        QCOMPARE(seen.opened, 1);
        QCOMPARE(seen.startBefore, QStringLiteral("2013年5月7日"));
        QCOMPARE(seen.endBefore, QStringLiteral("2013年5月8日"));
        QVERIFY(!seen.stillOpen);
        QVERIFY(f.prompts.shown.isEmpty());

        // The results open a new page named 查找1 and make it current; pages count from 0, while the
        // grids below count from 1, so the result grid is grid 2.
        QCOMPARE(pageTitles(f), (QStringList{"习题", "查找1"}));
        QCOMPARE(f.window->resultPages().currentPage(), 1);
        const LogGridView* found = f.window->resultPages().grid(2);
        QVERIFY(found->isVisible());
        QVERIFY(seenOnTop(f, found));
        QVERIFY(found->horizontalHeader()->isVisible());

        // The last day comes first, and within 7 May the later time comes first (23时59分59秒 before
        // 8时30分); column 0 counts down from 3 to 1, and record 4's answer bytes appear one
        // character per byte.
        const QStringList expected[] = {
            {"3", "4＋4", "＝", "8", "√", "2013年5月8日", "", "", "",
             QString::fromLatin1("\x9A\xE9")},
            {"2", "5＋5", "＝", "9", "10", "2013年5月7日", "23时59分59秒", "", "", "r5"},
            {"1", "3＋3", "＝", "5", "×", "2013年5月7日", "8时30分", "", "", "r3"},
        };
        // f.cell numbers rows from 1, hence the expected[row - 1] lookup.
        QCOMPARE(f.rows(found), 3);
        for (int row = 1; row <= 3; ++row) {
            for (int column = 0; column < 10; ++column) {
                QCOMPARE(f.cell(found, row, column), expected[row - 1][column]);
            }
        }
        // Wrong marks keep the colour of a right one here; the practice page shows them in magenta.
        const QColor rightMark = f.cellColour(found, 1, 4);
        QVERIFY(rightMark != magenta);
        QCOMPARE(f.cellColour(found, 2, 4), rightMark);
        QCOMPARE(f.cellColour(found, 3, 4), rightMark);
        // The cursor sits on the first result row, in the third column.
        QCOMPARE(found->currentRow(), 1);
        QCOMPARE(found->currentIndex().column() + 1, 3);

        // With a result page showing, the page entries are disabled; clicking 保存 anyway leaves the
        // practice row's column 8 at 1 and the archive with exactly its ten records.
        QVERIFY(testing::pageEntriesEnabled(f, false));
        testing::clickEntry(f, entry_index::save);
        QCOMPARE(f.cell(f.practiceGrid(), 1, 8), QStringLiteral("1"));
        QCOMPARE(testing::recordsIn(archive), static_cast<int>(archived.size()));
        QVERIFY(f.prompts.shown.isEmpty());
    }

    // Each row lists the expected questions in display order, last day first; for example "a
    // month" gives 2＋2 (9th), 4＋4 (8th), 5＋5 and 3＋3 (7th), then 1＋1 (6th), and leaves out 6＋6,
    // whose date is written 05月10日.
    void searchFindsEveryDayOfTheRange_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("one day") << "2013-5-7"
                                 << "2013-5-7" << QStringList{"5＋5", "3＋3"};
        QTest::newRow("one day without records around") << "2013-5-8"
                                                        << "2013-5-8" << QStringList{"4＋4"};
        QTest::newRow("a month") << "2013-5-1"
                                 << "2013-5-31"
                                 << QStringList{"2＋2", "4＋4", "5＋5", "3＋3", "1＋1"};
        // 2＋2 at 10时 on 9 May is still found although the end says 8:00, so the end is also
        // compared by day.
        QTest::newRow("end later in its day") << "2013-5-8"
                                              << "2013-5-9 8:00" << QStringList{"2＋2", "4＋4"};
        // A search compares days: the start's time of day does not narrow it.
        QTest::newRow("start with a time of day")
            << "2013-5-7 8:00"
            << "2013-5-8" << QStringList{"4＋4", "5＋5", "3＋3"};
        // Dates are accepted in several forms: with dashes, with 年月日, with a time of day, and in
        // full-width digits and slashes.
        QTest::newRow("start late in its day")
            << "2013年5月7日23时59分59秒"
            << "2013-5-7 23:59:59" << QStringList{"5＋5", "3＋3"};
        // 2012年12月31日 sorts before 2013年1月1日, and 9月30日 before 10月1日, although comparing the text
        // would put "1" before "9"; the dates are ordered as days, not as strings.
        QTest::newRow("across the year's end") << "2012-12-31"
                                               << "2013-1-1" << QStringList{"8＋8", "7＋7"};
        QTest::newRow("months of one and two digits") << "2013-9-30"
                                                      << "2013-10-1" << QStringList{"9＋9", "1＋9"};
        QTest::newRow("full-width dates") << "２０１３／５／８"
                                          << "２０１３／５／９" << QStringList{"2＋2", "4＋4"};
    }

    void searchFindsEveryDayOfTheRange() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, questions);
        WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder), archived));
        const SearchSeen seen = search(f, typed(start, end));
        QVERIFY(!seen.stillOpen);
        QCOMPARE(f.prompts.shown, QStringList());
        QCOMPARE(f.window->resultPages().gridCount(), 2);
        const LogGridView* found = f.window->resultPages().grid(2);
        // Column 1 holds the questions.
        QCOMPARE(columnTexts(found, 1), questions);
        QStringList numbers;
        // Row numbers count down from the number of results, so three results read "3", "2", "1".
        for (qsizetype n = questions.size(); n >= 1; --n) {
            numbers.append(QString::number(n));
        }
        QCOMPARE(columnTexts(found, 0), numbers);
        // Column 8 is empty on every result row.
        QCOMPARE(columnTexts(found, 8), QStringList(questions.size(), QString()));
    }

    void failedSearchKeepsTheWindowOpen_data() {
        QTest::addColumn<std::optional<ArchiveTrouble>>("trouble");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // An empty optional means a usable archive holding the records; any value sets up an
        // archive with that trouble.
        const std::optional<ArchiveTrouble> usable;
        const QString chooseDates = QStringLiteral("请选择日期");
        const QString endFirst = QStringLiteral("结束日期不能小于开始日期");
        const QString nothing = QStringLiteral("无存档可查询");
        const QString openFailed = QStringLiteral("保存题库 打开失败");
        QTest::newRow("start empty") << usable << ""
                                     << "2013-5-8" << chooseDates;
        QTest::newRow("end empty") << usable << "2013-5-7"
                                   << "" << chooseDates;
        QTest::newRow("both empty") << usable << ""
                                    << "" << chooseDates;
        // 30 February is no date, so it is answered like an empty box.
        QTest::newRow("start no date") << usable << "2013-2-30"
                                       << "2013-5-8" << chooseDates;
        QTest::newRow("end before start") << usable << "2013-5-9"
                                          << "2013-5-7" << endFirst;
        // Although matching compares days only, the order check looks at the times: on the same
        // day an end at 8:00 comes before a start at 9:00.
        QTest::newRow("end earlier the same day") << usable << "2013-5-7 9:00"
                                                  << "2013-5-7 8:00" << endFirst;
        // The only record on 10 May is written 05月10日, so a search for that day finds nothing.
        QTest::newRow("leading zeros never match") << usable << "2013-5-10"
                                                   << "2013-5-10" << nothing;
        QTest::newRow("no record on those days") << usable << "2014-1-1"
                                                 << "2014-1-2" << nothing;
        QTest::newRow("archive missing") << std::optional(ArchiveTrouble::Missing) << "2013-5-7"
                                         << "2013-5-8" << openFailed;
        QTest::newRow("archive in use") << std::optional(ArchiveTrouble::InUse) << "2013-5-7"
                                        << "2013-5-8" << openFailed;
        QTest::newRow("not an archive") << std::optional(ArchiveTrouble::NotAnArchive) << "2013-5-7"
                                        << "2013-5-8" << openFailed;
    }

    void failedSearchKeepsTheWindowOpen() {
        QFETCH(std::optional<ArchiveTrouble>, trouble);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        // Held until the test ends, so the arranged trouble stays in place while the search runs.
        std::optional<testing::UnusableArchive> unusable;
        if (trouble) {
            unusable.emplace(archive, *trouble);
            QVERIFY(unusable->arranged());
        } else {
            QVERIFY(testing::makeArchive(archive, archived));
        }
        const SearchSeen seen = search(f, typed(start, end));
        QCOMPARE(seen.opened, 1);
        // Exactly one message is shown, with an empty title.
        QCOMPARE(f.prompts.shown, QStringList{message});
        QCOMPARE(f.prompts.titles, QStringList{QString()});
        QVERIFY(seen.stillOpen);
        // A failed search keeps whatever the user entered in both boxes.
        QCOMPARE(seen.startAfter, seen.startBefore);
        QCOMPARE(seen.endAfter, seen.endBefore);
        // No page was added; the practice grid still shows and the page entries stay enabled.
        QCOMPARE(pageTitles(f), QStringList{QStringLiteral("习题")});
        QCOMPARE(f.window->resultPages().gridCount(), 1);
        QVERIFY(f.practiceGrid()->isVisible());
        QVERIFY(testing::pageEntriesEnabled(f, true));
        // This check runs only when the archive was usable, since the arranged troubles leave no
        // records to count.
        if (!trouble) {
            // The search left the archive closed again.
            QCOMPARE(testing::recordsIn(archive), static_cast<int>(archived.size()));
        }
    }

    void resultPagesAreNumberedByThePageCount() {
        WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder), archived));
        // Every search covers 8 May alone, which holds just 4＋4.
        const auto searchOneDay = [&f] {
            return search(f, typed(QStringLiteral("2013-5-8"), QStringLiteral("2013-5-8")));
        };
        QVERIFY(!searchOneDay().stillOpen);
        QCOMPARE(pageTitles(f), (QStringList{"习题", "查找1"}));
        // After clicking page 1 only the practice page is left, so the next search is again 查找1:
        // the number follows how many pages there are, not how many searches were run.
        clickPage(f, 1);
        QCOMPARE(pageTitles(f), QStringList{QStringLiteral("习题")});

        QVERIFY(!searchOneDay().stillOpen);
        QCOMPARE(pageTitles(f), (QStringList{"习题", "查找1"}));
        // 查找 stays usable while a result page is shown.
        QVERIFY(!searchOneDay().stillOpen);
        // A search made while 查找1 is showing adds 查找2 and moves to it, which is current page 2 and
        // grid 3.
        QCOMPARE(pageTitles(f), (QStringList{"习题", "查找1", "查找2"}));
        QCOMPARE(f.window->resultPages().currentPage(), 2);
        QVERIFY(seenOnTop(f, f.window->resultPages().grid(3)));
        QCOMPARE(f.rows(f.window->resultPages().grid(3)), 1);
        QVERIFY(f.prompts.shown.isEmpty());
    }
};

// A full QApplication is created, since the search runs through real widgets.
QTEST_MAIN(SearchByDateTest)
#include "search_by_date_test.moc"
