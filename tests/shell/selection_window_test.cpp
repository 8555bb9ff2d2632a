// The selection window on the real widgets, opened from the toolbar as a user opens it.
#include <QApplication>
#include <QDate>
#include <QTest>

#include "modal_watch.h"
#include "selection_controls.h"
#include "toolbar_click.h"
#include "window_fixture.h"

using namespace xiaoxi;
using testing::ModalWatch;
using testing::SelectionControls;
using testing::WindowFixture;

// Qt Test runs each private slot below as a test and calls cleanup after every one; a slot ending
// in _data supplies rows to the slot of the same name, which runs once per row.
class SelectionWindowTest : public QObject {
    Q_OBJECT

private:
    // Opens the window from a toolbar entry and works it; the watch closes it afterwards.
    static void openFrom(WindowFixture& f, int entry, const ModalWatch::Action& act) {
        // The watch is created before the click so that it catches the window the click opens.
        // Comparing opened() with 1 proves that the entry opened exactly one window.
        ModalWatch watch(act);
        testing::clickEntry(f, entry);
        QCOMPARE(watch.opened(), 1);
    }

    // Mixed mode opens the window only when switched on; switching it off again lets
    // the next click open it once more.
    static void openBracketPage(WindowFixture& f, const ModalWatch::Action& act) {
        ModalWatch watch(act);
        // The first click switches mixed mode on, which opens the window. The second click
        // switches it off and opens nothing, so the count stays at 1 and each call leaves the mode
        // as it found it.
        testing::clickEntry(f, entry_index::mixedMode);
        testing::clickEntry(f, entry_index::mixedMode);
        QCOMPARE(watch.opened(), 1);
    }

    // Sends one key click per step. A times of zero or less sends nothing.
    static void moveSlider(QSlider* slider, Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(slider, key);
        }
    }

    // The -1 defaults lie outside the 0 to 100 range that both controls are checked to have, so an
    // unread value cannot pass for a real one.
    struct PercentShown {
        int slider = -1;
        int bar = -1;
        QString label;
    };

    // Reads all three displays at the same point, so a test compares the slider, the bar and the
    // label as one state.
    static PercentShown percentShown(const SelectionControls& c) {
        return {c.slider()->value(), c.bar()->value(), c.percentLabel()->text()};
    }

private slots:
    // Runs after every test function, so a window left open fails the test that left it rather
    // than a later one.
    void cleanup() { testing::checkNoWindowLeftOpen(); }

    // Each row names a toolbar entry, the tab index it should open on and that tab's title.
    void eachOpenerShowsItsPage_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("pageTitle");
        QTest::newRow("search") << entry_index::search << 0 << QStringLiteral("日期查找");
        QTest::newRow("mixed mode on") << entry_index::mixedMode << 1 << QStringLiteral("括号选择");
    }

    void eachOpenerShowsItsPage() {
        QFETCH(int, entry);
        QFETCH(int, page);
        QFETCH(QString, pageTitle);
        WindowFixture f;
        openFrom(f, entry, [&](QWidget* modal) {
            const SelectionControls c(modal);
            QCOMPARE(modal->windowTitle(), QStringLiteral("选择"));
            QVERIFY(modal->isModal());
            QCOMPARE(QApplication::activeModalWidget(), modal);
            QCOMPARE(c.pages()->currentIndex(), page);
            QCOMPARE(c.currentPageTitle(), pageTitle);
            QCOMPARE(c.pages()->tabText(0), QStringLiteral("日期查找"));
            QCOMPARE(c.pages()->tabText(1), QStringLiteral("括号选择"));
            QCOMPARE(c.startBox()->text(), QString());
            QCOMPARE(c.endBox()->text(), QString());
            // Focus is checked only on the date page. QTRY_VERIFY waits because the focus can
            // arrive after the window is shown and events are processed.
            if (page == 0) {
                QTRY_VERIFY(c.startBox()->hasFocus());
            }
        });
        // Opening the window from either entry shows no prompt.
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void windowHasItsDesignedSize() {
        WindowFixture f;
        openFrom(f, entry_index::search, [](QWidget* modal) {
            // The tab control fills the area from the origin at 512×240. The frame size adds 6 to
            // the width and 27 to the height of that size.
            QCOMPARE(SelectionControls(modal).pages()->geometry(), QRect(0, 0, 512, 240));
            // The outer size, frame included, as for every window of the design.
            QCOMPARE(modal->frameGeometry().size(), QSize(518, 267));
        });
    }

    // Rows are named by design name. The place is compared in tab-control coordinates, and the
    // page index says which tab must be shown first.
    void controlsSitAtTheirDesignedPlaces_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("标签开始日期") << 0 << "标签开始日期" << QRect(9, 64, 50, 20);
        QTest::newRow("编辑框开始日期") << 0 << "编辑框开始日期" << QRect(66, 60, 140, 32);
        QTest::newRow("标签结束日期") << 0 << "标签结束日期" << QRect(8, 138, 50, 20);
        QTest::newRow("编辑框结束日期") << 0 << "编辑框结束日期" << QRect(66, 132, 140, 32);
        QTest::newRow("月历1") << 0 << "月历1" << QRect(220, 31, 272, 152);
        QTest::newRow("按钮日期确定") << 0 << "按钮日期确定" << QRect(212, 196, 88, 32);
        QTest::newRow("标签括号") << 1 << "标签括号" << QRect(338, 48, 134, 16);
        QTest::newRow("滑块条括号") << 1 << "滑块条括号" << QRect(19, 131, 472, 66);
        QTest::newRow("进度条括号") << 1 << "进度条括号" << QRect(31, 155, 448, 32);
        QTest::newRow("透明标签进度") << 1 << "透明标签进度" << QRect(245, 164, 20, 15);
    }

    // Places are relative to the tab control 选择夹1, its page headers included.
    void controlsSitAtTheirDesignedPlaces() {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QRect, place);
        WindowFixture f;
        openFrom(f, entry_index::search, [&](QWidget* modal) {
            const SelectionControls c(modal);
            // Controls on a hidden tab are not visible, so the header is clicked first. Without
            // the click, the isVisible check fails for page 1 rows.
            c.showPage(page);
            auto* control = modal->findChild<QWidget*>(name);
            QVERIFY(control);
            QVERIFY(control->isVisible());
            // The page below the headers must show the whole control.
            QVERIFY(control->parentWidget()->rect().contains(control->geometry()));
            // mapTo the tab control gives the control's origin from the top left of 选择夹1, headers
            // included. For example, the start-date box must land at (66, 60) with size 140×32.
            QCOMPARE(QRect(control->mapTo(c.pages(), QPoint(0, 0)), control->size()), place);
        });
    }

    void mainWindowTakesNoInputWhileOpen() {
        WindowFixture f;
        QPushButton* start = f.startButton();
        // The point is in main-window coordinates because the click is sent to the window handle,
        // not to the button.
        const QPoint onStart = start->mapTo(f.window.get(), start->rect().center());
        // Clicks through the window system, where a modal window blocks the others.
        const auto clickStart = [&] {
            QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {}, onStart);
        };
        openFrom(f, entry_index::search, [&](QWidget*) {
            // With the selection window open, the click must not reach the start button, so its
            // text stays 开始.
            clickStart();
            QCOMPARE(start->text(), QStringLiteral("开始"));
        });
        // After the watch has closed the window, the same click reaches the button and turns its
        // text to 结束.
        clickStart();
        QCOMPARE(start->text(), QStringLiteral("结束"));
    }

    void gettingTheFocusEmptiesABox() {
        WindowFixture f;
        openFrom(f, entry_index::search, [&](QWidget* modal) {
            const SelectionControls c(modal);
            SelectionControls::enterDate(c.startBox(), QStringLiteral("2013-5-7"));
            SelectionControls::enterDate(c.endBox(), QStringLiteral("2013-5-9"));
            QCOMPARE(c.startBox()->text(), QStringLiteral("2013年5月7日"));
            // By now clicking the end box has already turned the start date into its canonical
            // form. Clicking the start box again empties only that box, and the end box keeps its
            // converted text.
            QTest::mouseClick(c.startBox(), Qt::LeftButton);
            QCOMPARE(c.startBox()->text(), QString());
            QCOMPARE(c.endBox()->text(), QStringLiteral("2013年5月9日"));
            QTest::mouseClick(c.endBox(), Qt::LeftButton);
            QCOMPARE(c.endBox()->text(), QString());
        });
    }

    // An empty shown value means the box is emptied when it loses focus. This covers impossible
    // days, a 24 o'clock hour, years below 100, 1899-12-30 and input without a day. Midnight loses
    // its time, and full-width digits and slashes are accepted.
    void typedDatesBecomeCanonical_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("slashes") << "2013/5/7"
                                 << "2013年5月7日";
        QTest::newRow("dashes and a time") << "2013-5-7 8:30"
                                           << "2013年5月7日8时30分";
        QTest::newRow("leading zeros and seconds") << "2013-05-07 08:05:09"
                                                   << "2013年5月7日8时5分9秒";
        QTest::newRow("whole hour") << "2013年5月7日8时"
                                    << "2013年5月7日8时";
        QTest::newRow("midnight drops the time") << "2013.5.7 0:00"
                                                 << "2013年5月7日";
        QTest::newRow("full-width") << "２０１３／５／７"
                                    << "2013年5月7日";
        QTest::newRow("no such day") << "2013-2-30"
                                     << "";
        QTest::newRow("letters only") << "abc"
                                      << "";
        QTest::newRow("hour 24") << "2013-5-7 24:00"
                                 << "";
        QTest::newRow("year before 100") << "99-1-1"
                                         << "";
        QTest::newRow("the zero date") << "1899-12-30"
                                       << "";
        QTest::newRow("year and month only") << "2013-5"
                                             << "";
    }

    void typedDatesBecomeCanonical() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        WindowFixture f;
        openFrom(f, entry_index::search, [&](QWidget* modal) {
            const SelectionControls c(modal);
            // Moving on from one box means clicking into the other.
            SelectionControls::enterDate(c.startBox(), typed);
            // While the box keeps focus the raw typing stays as it is. The conversion happens only
            // when focus leaves.
            QCOMPARE(c.startBox()->text(), typed);
            QTest::mouseClick(c.endBox(), Qt::LeftButton);
            QCOMPARE(c.startBox()->text(), shown);

            // The end box is checked the same way: typed into, then left by clicking the start
            // box.
            SelectionControls::enterDate(c.endBox(), typed);
            QTest::mouseClick(c.startBox(), Qt::LeftButton);
            QCOMPARE(c.endBox()->text(), shown);
        });
    }

    // A pick writes into whichever box has focus and leaves the focus there, and the other box
    // keeps its text.
    void calendarPicksIntoTheFocusedBox() {
        WindowFixture f;
        openFrom(f, entry_index::search, [&](QWidget* modal) {
            const SelectionControls c(modal);
            QTest::mouseClick(c.startBox(), Qt::LeftButton);
            c.pickDay(QDate(2013, 5, 7));
            QCOMPARE(c.startBox()->text(), QStringLiteral("2013年5月7日"));
            QVERIFY(c.startBox()->hasFocus());
            QCOMPARE(c.endBox()->text(), QString());

            QTest::mouseClick(c.endBox(), Qt::LeftButton);
            c.pickDay(QDate(2013, 5, 9));
            QCOMPARE(c.endBox()->text(), QStringLiteral("2013年5月9日"));
            QVERIFY(c.endBox()->hasFocus());
            QCOMPARE(c.startBox()->text(), QStringLiteral("2013年5月7日"));

            // The end box still has focus, so this pick overwrites it. pickDay turns the calendar
            // to December 2014 first.
            c.pickDay(QDate(2014, 12, 31));
            QCOMPARE(c.endBox()->text(), QStringLiteral("2014年12月31日"));
            QCOMPARE(c.startBox()->text(), QStringLiteral("2013年5月7日"));

            // With the focus in neither box, a pick writes nowhere.
            c.okButton()->setFocus();
            // setFocus can take effect only after events are processed, so the test waits before
            // it picks.
            QTRY_VERIFY(c.okButton()->hasFocus());
            c.pickDay(QDate(2013, 6, 1));
            QCOMPARE(c.startBox()->text(), QStringLiteral("2013年5月7日"));
            QCOMPARE(c.endBox()->text(), QStringLiteral("2014年12月31日"));
        });
    }

    void eachOpeningStartsAfresh() {
        WindowFixture f;
        openFrom(f, entry_index::search, [&](QWidget* modal) {
            const SelectionControls c(modal);
            SelectionControls::enterDate(c.startBox(), QStringLiteral("2013-5-7"));
            SelectionControls::enterDate(c.endBox(), QStringLiteral("2013-5-9"));
            // The first opening leaves both boxes filled and the calendar on May 2013. The second
            // opening must show none of this.
            c.calendar()->setCurrentPage(2013, 5);
        });
        // Today is read after the first window closes. The second opening must show empty boxes
        // and the calendar on the current month.
        const QDate today = QDate::currentDate();
        openFrom(f, entry_index::search, [&](QWidget* modal) {
            const SelectionControls c(modal);
            QCOMPARE(c.startBox()->text(), QString());
            QCOMPARE(c.endBox()->text(), QString());
            QCOMPARE(c.calendar()->yearShown(), today.year());
            QCOMPARE(c.calendar()->monthShown(), today.month());
        });
    }

    void sliderBarAndLabelMoveTogether() {
        WindowFixture f;
        struct Move {
            Qt::Key key;
            int times;
            int percent;
        };
        // Moves add up from 0: 35 Right steps give 35, End gives 100, Left gives 99, PageDown is
        // expected to go from 99 to 98, and Home gives 0.
        const Move moves[] = {
            {Qt::Key_Right, 35, 35},   {Qt::Key_End, 1, 100}, {Qt::Key_Left, 1, 99},
            {Qt::Key_PageDown, 1, 98}, {Qt::Key_Home, 1, 0},
        };
        QList<int> percents;
        openBracketPage(f, [&](QWidget* modal) {
            const SelectionControls c(modal);
            const PercentShown before = percentShown(c);
            QCOMPARE(before.slider, 0);
            QCOMPARE(before.bar, 0);
            QCOMPARE(before.label, QStringLiteral("0"));
            QCOMPARE(c.slider()->minimum(), 0);
            QCOMPARE(c.slider()->maximum(), 100);
            QCOMPARE(c.bar()->minimum(), 0);
            QCOMPARE(c.bar()->maximum(), 100);
            for (const Move& move : moves) {
                moveSlider(c.slider(), move.key, move.times);
                const PercentShown now = percentShown(c);
                QCOMPARE(now.slider, move.percent);
                QCOMPARE(now.bar, move.percent);
                QCOMPARE(now.label, QString::number(move.percent));
                // The setting is read after every move while the window is still open, so each
                // change must be stored at once, not only on closing.
                percents.append(f.window->settings().bracketPercent());
            }
        });
        // The list is compared after the window closes, so a failed QCOMPARE inside the callback
        // also shows up here as a missing entry.
        QCOMPARE(percents, (QList<int>{35, 100, 99, 98, 0}));
    }

    void bracketPercentIsKeptOnReopening() {
        WindowFixture f;
        openFrom(f, entry_index::search, [&](QWidget* modal) {
            const SelectionControls c(modal);
            // The window opened from search starts on the date tab, so the bracket tab is reached
            // by clicking its header.
            c.showPage(1);
            QCOMPARE(c.pages()->currentIndex(), 1);
            moveSlider(c.slider(), Qt::Key_Right, 35);
        });
        // The 35 set on the slider stays in the main window's settings after the window closes.
        QCOMPARE(f.window->settings().bracketPercent(), 35);

        // Builds a callback that checks the slider, bar and label all show the given percent. It
        // is reused for several openings.
        const auto expectShown = [](int percent) {
            return [percent](QWidget* modal) {
                const PercentShown shown = percentShown(SelectionControls(modal));
                QCOMPARE(shown.slider, percent);
                QCOMPARE(shown.bar, percent);
                QCOMPARE(shown.label, QString::number(percent));
            };
        };
        // Both ways of opening read the saved percent: the search entry and the mixed-mode entry
        // each show 35.
        openFrom(f, entry_index::search, expectShown(35));
        openBracketPage(f, expectShown(35));

        // Home moves the slider to 0. The saved value follows, and the next opening shows 0.
        openBracketPage(
            f, [](QWidget* modal) { moveSlider(SelectionControls(modal).slider(), Qt::Key_Home); });
        QCOMPARE(f.window->settings().bracketPercent(), 0);
        openFrom(f, entry_index::search, expectShown(0));
    }
};

// Creates the application and runs every private slot of the class.
QTEST_MAIN(SelectionWindowTest)
#include "selection_window_test.moc"
