// The proportional layout and the result pages, on the real widgets.
#include <QAction>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "shell/toolbar_entries.h"
#include "window_fixture.h"

using namespace xiaoxi;

class LayoutAndPagesTest : public QObject {
    Q_OBJECT

private:
    // Sizes the window so that its outer rectangle, frame included, has this size.
    static void setOuterSize(MainWindow& window, QSize outer) {
        // The frame is the outer size less the client size; resizing the client by the outer
        // target less that frame gives the wanted outer size, and QTRY_COMPARE waits for the
        // window system to apply it.
        const QSize frame = window.frameGeometry().size() - window.size();
        window.resize(outer - frame);
        QTRY_COMPARE(window.frameGeometry().size(), outer);
    }

    // Geometry is in the coordinates of the control's parent, not of the window.
    static QRect place(const testing::WindowFixture& f, const char* name) {
        return f.control<QWidget>(name)->geometry();
    }

    // Ten widths: the vertical header first, then the nine column sections in order.
    static QList<int> columnWidths(const LogGridView* grid) {
        QList<int> widths{grid->verticalHeader()->width()};
        for (int c = 0; c < 9; ++c) {
            widths.append(grid->horizontalHeader()->sectionSize(c));
        }
        return widths;
    }

private slots:
    void layoutAtTheDesignedSize() {
        testing::WindowFixture f;
        setOuterSize(*f.window, QSize(900, 600));
        QCOMPARE(place(f, "分组框答题区"), QRect(8, 40, 450, 110));
        QCOMPARE(place(f, "分组框开始"), QRect(476, 40, 81, 110));
        QCOMPARE(place(f, "分组框设置"), QRect(575, 40, 315, 110));
        QCOMPARE(place(f, "标签出题"), QRect(16, 56, 292, 40));
        QCOMPARE(place(f, "标签等于符"), QRect(312, 64, 24, 24));
        QCOMPARE(place(f, "编辑框答案"), QRect(336, 56, 108, 40));
        QCOMPARE(place(f, "标签四舍五入"), QRect(292, 14, 108, 24));
        QCOMPARE(place(f, "编辑框保留小数位"), QRect(400, 15, 26, 20));
        QCOMPARE(place(f, "标签答案"), QRect(12, 24, 56, 32));
        QCOMPARE(place(f, "按钮开始出题"), QRect(12, 72, 56, 24));
        QCOMPARE(place(f, "标签最小值").x(), 9);
        QCOMPARE(place(f, "标签最大值").x(), 9);
        // The three minimum and three maximum boxes share the same lefts, column by column.
        const int lefts[] = {47, 148, 248};
        for (int i = 0; i < 3; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            QCOMPARE(place(f, ("编辑框最小值" + n).constData()).x(), lefts[i]);
            QCOMPARE(place(f, ("编辑框最大值" + n).constData()).x(), lefts[i]);
        }
        QCOMPARE(place(f, "选择列表框运算符1").x(), 113);
        QCOMPARE(place(f, "选择列表框运算符2").x(), 214);
        // The pages span the full width from y 155 down, 415 high at this size.
        QCOMPARE(place(f, "高级选择夹1"), QRect(0, 155, 900, 415));
        QCOMPARE(f.practiceGrid()->geometry(), QRect(0, 178, 900, 415));
        // Apart from the header's 36, the nine sections add up to 900, the grid's width here.
        QCOMPARE(columnWidths(f.practiceGrid()),
                 (QList<int>{36, 225, 36, 90, 72, 117, 117, 171, 36, 36}));
    }

    // Each row gives an outer size and what it should yield; the pages height is always the outer
    // height less 185 (600→415, 768→583, 480→295, 400→215), and in the narrow row the start
    // button's left goes negative, to -5.
    void layoutFollowsTheWindowSize_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("startArea");
        QTest::addColumn<int>("settingsLeft");
        QTest::addColumn<int>("settingsWidth");
        QTest::addColumn<int>("buttonLeft");
        QTest::addColumn<int>("pagesHeight");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("1024x768") << QSize(1024, 768) << QRect(540, 40, 92, 110) << 653 << 358 << 18
                                  << 583 << QList<int>{40, 256, 40, 102, 81, 133, 133, 194, 40, 40};
        QTest::newRow("640x480") << QSize(640, 480) << QRect(340, 40, 57, 110) << 411 << 224 << 0
                                 << 295 << QList<int>{25, 160, 25, 64, 51, 83, 83, 121, 25, 25};
        QTest::newRow("narrow") << QSize(500, 400) << QRect(268, 40, 45, 110) << 323 << 175 << -5
                                << 215 << QList<int>{20, 125, 20, 50, 40, 65, 65, 95, 20, 20};
    }

    void layoutFollowsTheWindowSize() {
        QFETCH(QSize, outer);
        QFETCH(QRect, startArea);
        QFETCH(int, settingsLeft);
        QFETCH(int, settingsWidth);
        QFETCH(int, buttonLeft);
        QFETCH(int, pagesHeight);
        QFETCH(QList<int>, columns);
        testing::WindowFixture f;
        // A result page is added so that both grids, the practice grid and one result grid, are
        // checked at each size.
        f.window->addResultPage();
        setOuterSize(*f.window, outer);
        QCOMPARE(place(f, "分组框开始"), startArea);
        QCOMPARE(place(f, "分组框设置").x(), settingsLeft);
        QCOMPARE(place(f, "分组框设置").width(), settingsWidth);
        QCOMPARE(place(f, "按钮开始出题").x(), buttonLeft);
        QCOMPARE(place(f, "高级选择夹1"), QRect(0, 155, outer.width(), pagesHeight));
        for (int entry = 1; entry <= 2; ++entry) {
            // Grids are numbered from 1 by page: grid 1 sits on page 0, the practice page, and
            // grid 2 on the added result page.
            const LogGridView* grid = f.window->resultPages().grid(entry);
            QCOMPARE(grid->geometry(), QRect(0, 178, outer.width(), pagesHeight));
            QCOMPARE(columnWidths(grid), columns);
        }
    }

    // At start only the practice page exists; its nine headers are checked by model column, and
    // the corner label child reads 序号 and shows.
    void practicePageAtStart() {
        testing::WindowFixture f;
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
        LogGridView* practice = f.practiceGrid();
        QVERIFY(practice->isVisible());
        QVERIFY(!f.control<QWidget>("高级表格1")->isVisible());
        QCOMPARE(f.rows(practice), 0);
        QCOMPARE(practice->currentRow(), -1);
        const QStringList header = {"题目", "等于", "答案", "批改", "日期",
                                    "时间", "备注", "存盘", "记录"};
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(practice->QTableView::model()->headerData(c, Qt::Horizontal).toString(),
                     header[c]);
        }
        QVERIFY(practice->findChild<QLabel*>()->isVisible());
        QCOMPARE(practice->findChild<QLabel*>()->text(), QStringLiteral("序号"));
        QVERIFY(testing::pageEntriesEnabled(f, true));
    }

    void resultPagesSwitchAndClose() {
        testing::WindowFixture f;
        ResultPages& pages = f.window->resultPages();
        // Three pages are added; each added page becomes the one shown, so page 3, holding grid 4,
        // is current.
        for (int i = 0; i < 3; ++i) {
            f.window->addResultPage();
        }
        QCOMPARE(testing::pageTitles(f), (QStringList{"习题", "查找1", "查找2", "查找3"}));
        QCOMPARE(pages.currentPage(), 3);
        QVERIFY(pages.grid(4)->isVisible());
        // The grids it covers are hidden, so Tab cannot reach them.
        for (int entry = 1; entry <= 3; ++entry) {
            QVERIFY(!pages.grid(entry)->isVisible());
        }
        // While a result page is shown the page entries are disabled.
        QVERIFY(testing::pageEntriesEnabled(f, false));

        testing::clickPage(f, 0);
        QCOMPARE(pages.currentPage(), 0);
        QVERIFY(pages.practiceGrid()->isVisible());
        QVERIFY(!pages.grid(4)->isVisible());
        QVERIFY(testing::pageEntriesEnabled(f, true));

        testing::clickPage(f, 2);
        QCOMPARE(pages.currentPage(), 2);
        QVERIFY(pages.grid(3)->isVisible());
        QVERIFY(!pages.practiceGrid()->isVisible());
        QVERIFY(testing::pageEntriesEnabled(f, false));

        LogGridView* fourth = pages.grid(4);
        // Clicking the header of the page already shown closes it: 查找2 goes, the grid of 查找3 moves
        // down to number 3, and the practice page is shown.
        testing::clickPage(f, 2);
        QCOMPARE(testing::pageTitles(f), (QStringList{"习题", "查找1", "查找3"}));
        QCOMPARE(pages.gridCount(), 3);
        QCOMPARE(pages.grid(3), fourth);
        QCOMPARE(pages.currentPage(), 0);
        QVERIFY(pages.practiceGrid()->isVisible());
        // Although the practice page is back, the entries stay disabled until its header is
        // clicked, as the next step shows.
        QVERIFY(testing::pageEntriesEnabled(f, false));

        testing::clickPage(f, 0);
        QVERIFY(testing::pageEntriesEnabled(f, true));
        QCOMPARE(pages.currentPage(), 0);

        // The page added after the close is titled 查找3, the same as the last title before it.
        f.window->addResultPage();
        QCOMPARE(testing::pageTitles(f).last(), QStringLiteral("查找3"));
    }

    // The keys do what clicks on the headers do: Ctrl+PgDn and Ctrl+PgUp go
    // to the page after and before, Ctrl+W closes the result page shown.
    void keysSwitchAndCloseLikeTheHeaders() {
        testing::WindowFixture f;
        // Key shortcuts reach the window only once it is active, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        ResultPages& pages = f.window->resultPages();
        f.window->addResultPage();
        f.window->addResultPage();
        QWidget* window = f.window.get();

        // With pages 0 to 2 and the last one shown, Ctrl+PgDn wraps round to the practice page.
        QTest::keyClick(window, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(pages.currentPage(), 0);
        QVERIFY(pages.practiceGrid()->isVisible());
        QVERIFY(!pages.grid(3)->isVisible());
        QVERIFY(testing::pageEntriesEnabled(f, true));
        // Closing needs a result page; the practice page stays.
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(pages.pageCount(), 3);

        // From page 0, Ctrl+PgUp wraps round to the last page, 2.
        QTest::keyClick(window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(pages.currentPage(), 2);
        QVERIFY(pages.grid(3)->isVisible());
        QVERIFY(!pages.practiceGrid()->isVisible());
        QVERIFY(testing::pageEntriesEnabled(f, false));
        QTest::keyClick(window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(pages.currentPage(), 1);
        QVERIFY(pages.grid(2)->isVisible());
        QVERIFY(!pages.grid(3)->isVisible());

        // Page 1, 查找1, is closed, leaving 查找2, and the practice page is shown again.
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(testing::pageTitles(f), (QStringList{"习题", "查找2"}));
        QCOMPARE(pages.currentPage(), 0);
        QVERIFY(pages.practiceGrid()->isVisible());
    }

    void wheelOverThePageHeadersChangesNothing() {
        testing::WindowFixture f;
        f.window->addResultPage();
        testing::clickPage(f, 0);
        QTabBar* bar = f.control<QTabWidget>("高级选择夹1")->tabBar();
        // Wheel steps in both directions over the first header, each sent straight to the tab bar;
        // none may change the page.
        for (int delta : {-120, 120, -120}) {
            const QPointF at = bar->tabRect(0).center();
            QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
            QCOMPARE(f.window->resultPages().currentPage(), 0);
        }
        QVERIFY(testing::pageEntriesEnabled(f, true));
        QVERIFY(f.practiceGrid()->isVisible());
    }

    void closingTheLastResultPageEnablesTheEntries() {
        testing::WindowFixture f;
        f.window->addResultPage();
        // Clicking the header of the only result page while it is shown closes it, and here the
        // entries are enabled at once, unlike a close that leaves another result page behind.
        testing::clickPage(f, 1);
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
        QVERIFY(testing::pageEntriesEnabled(f, true));
        QVERIFY(f.practiceGrid()->isVisible());
    }

    // What the learner sees checked holds, though the entry cannot be clicked meanwhile.
    void checkedSwitchesHoldWhileAResultPageIsShown() {
        testing::WindowFixture f;
        f.fixQuestions(QStringLiteral("1"), 1, QStringLiteral("1"));
        f.control<QLineEdit>("编辑框最大值1")->setText(QStringLiteral("9"));
        f.control<QLineEdit>("编辑框最大值2")->setText(QStringLiteral("9"));
        // The switch is turned on before the result page disables its entry; the settings must
        // still report it on.
        f.window->toolbarEntries().action(entry_index::positiveOnly)->trigger();
        f.window->addResultPage();
        QVERIFY(testing::pageEntriesEnabled(f, false));
        QVERIFY(f.window->settings().isOn(Switch::PositiveOnly));

        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        constexpr int questions = 1000;
        // A thousand answered questions, each checked to have exactly two operands split at the
        // full-width minus with the first not less than the second, so the switch kept working
        // while its entry was disabled.
        for (int i = 0; i < questions; ++i) {
            f.answer(QStringLiteral("0"));
        }
        const QStringList asked = testing::columnTexts(f.practiceGrid(), 1);
        QCOMPARE(asked.size(), questions);
        for (const QString& question : asked) {
            const QStringList operands = question.split(QStringLiteral("－"));
            QCOMPARE(operands.size(), 2);
            QVERIFY2(operands[0].toInt() >= operands[1].toInt(), qPrintable(question));
        }
    }

    void answersWhileAResultPageIsShownGoToThePracticeLog() {
        testing::WindowFixture f;
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // The run is started before the result page is added, and its answer must land in the
        // practice grid, not in grid 2.
        f.window->addResultPage();
        f.answer(QStringLiteral("1"));
        QCOMPARE(f.rows(f.practiceGrid()), 1);
        QCOMPARE(f.rows(f.window->resultPages().grid(2)), 0);
        QCOMPARE(f.cell(f.practiceGrid(), 1, 8), QStringLiteral("1"));
    }
};

QTEST_MAIN(LayoutAndPagesTest)
#include "layout_and_pages_test.moc"
