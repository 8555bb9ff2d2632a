// The wrong-answer notebook (错题本) on the real widgets, over a real archive
// and a clock the test sets.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "archive_files.h"
#include "shell/toolbar_entries.h"
#include "toolbar_click.h"
#include "window_fixture.h"

using namespace xiaoxi;

class NotebookTest : public QObject {
    Q_OBJECT

private:
    // Triggers the toolbar action at that entry index directly, in place of a click on the
    // toolbar.
    static void click(testing::WindowFixture& f, int entry) {
        f.window->toolbarEntries().action(entry)->trigger();
    }

    // One run of 2＋3 answered with these texts, then stopped and saved.
    static void answerAndSave(testing::WindowFixture& f, const QStringList& typed) {
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        for (const QString& answer : typed) {
            f.answer(answer);
        }
        // The second press of the start button ends the run, so the save that follows has a
        // finished run to store.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        click(f, entry_index::save);
    }

    // Reads the grid at index gridCount() of the result pages, which these tests use as the
    // notebook's page.
    static LogGridView* notebookGrid(const testing::WindowFixture& f) {
        ResultPages& pages = f.window->resultPages();
        return pages.grid(pages.gridCount());
    }

    // 练习错题 and the right answer to every question it asks.
    static void practiseRightly(testing::WindowFixture& f) {
        clickEntryAndPractise(f);
        // The run lasts while the start button reads 结束; every question here is 2＋3, so 5 is right
        // each time, and the loop ends when the button changes back.
        while (f.startButton()->text() == QStringLiteral("结束")) {
            f.answer(QStringLiteral("5"));
        }
    }

    static void clickEntryAndPractise(testing::WindowFixture& f) {
        click(f, entry_index::notebook);
        QTest::mouseClick(f.control<QPushButton>("按钮练习错题"), Qt::LeftButton);
    }

private slots:
    void wrongAnswersSavedYesterdayShowOnce() {
        testing::WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.now = {2026, 3, 6, 9, 0, 0};
        // Two wrong answers and one right one on the same question leave a single row counting 错 2
        // 次, dated the day of the save and read one day later.
        answerAndSave(f, {QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("5")});
        f.now = {2026, 3, 7, 9, 0, 0};
        click(f, entry_index::notebook);

        QCOMPARE(testing::pageTitles(f), (QStringList{"习题", "错题本"}));
        // While the notebook page is open, the page entries are expected to be disabled.
        QVERIFY(testing::pageEntriesEnabled(f, false));
        LogGridView* grid = notebookGrid(f);
        QCOMPARE(testing::columnTexts(grid, 1), QStringList{QStringLiteral("2＋3")});
        QCOMPARE(testing::columnTexts(grid, 7), QStringList{QStringLiteral("错 2 次")});
        QCOMPARE(testing::columnTexts(grid, 5), QStringList{QStringLiteral("2026年3月6日")});
        // The answer stays hidden until asked for.
        QCOMPARE(testing::columnTexts(grid, 3), QStringList{QString()});
        // The checkbox belongs to the notebook page and is checked again after the page closes.
        auto* show = f.control<QCheckBox>("复选框显示答案");
        QVERIFY(show->isVisible());
        show->click();
        QCOMPARE(testing::columnTexts(grid, 3), QStringList{QStringLiteral("5")});

        // Its page closes by its header, as other result pages do, and takes its controls along.
        testing::clickPage(f, 1);
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
        QVERIFY(!show->isVisible());
    }

    void practisingAsksExactlyTheNotebooksQuestions() {
        testing::WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        answerAndSave(f, {QStringLiteral("4")});
        // One wrong answer was saved, so the practice run asks 2＋3 and nothing else.
        clickEntryAndPractise(f);
        QCOMPARE(f.startButton()->text(), QStringLiteral("结束"));
        QCOMPARE(f.question(), QStringLiteral("2＋3"));
        f.answer(QStringLiteral("5"));
        QCOMPARE(f.startButton()->text(), QStringLiteral("开始"));
        // After its last question the practice run ends by itself with a summary prompt; the
        // logged row is marked √ and its column 7 reads 错题.
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("错题练习完成：答对 1 题，共 1 题")});
        QCOMPARE(f.cell(f.practiceGrid(), 1, 4), QStringLiteral("√"));
        QCOMPARE(f.cell(f.practiceGrid(), 1, 7), QStringLiteral("错题"));

        // Its questions were made before: settings no run could use do not matter.
        answerAndSave(f, {QStringLiteral("4")});
        // This field is changed after the save and before practising, so the practice must not
        // depend on it.
        f.control<QLineEdit>("编辑框最大值1")->setText(QStringLiteral("1"));
        // Cleared so that the check below sees only what the second practice shows, which must be
        // nothing.
        f.prompts.shown.clear();
        testing::clickPage(f, 0);
        clickEntryAndPractise(f);
        QCOMPARE(f.question(), QStringLiteral("2＋3"));
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void rightOnTwoDifferentDaysLeavesTheNotebook() {
        testing::WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.now = {2026, 3, 5, 9, 0, 0};
        answerAndSave(f, {QStringLiteral("4")});

        // Right, but not yet saved: still in the notebook.
        f.now = {2026, 3, 6, 9, 0, 0};
        // The right answer is given on 3月6日, but the archive is not saved before the notebook is
        // opened again.
        practiseRightly(f);
        // Closes the notebook page by its header before the next toolbar click.
        testing::clickPage(f, 1);
        // Drops the completion prompt of the practice run so that it cannot hide a prompt from
        // opening the notebook.
        f.prompts.shown.clear();
        click(f, entry_index::notebook);
        QCOMPARE(testing::columnTexts(notebookGrid(f), 1), QStringList{QStringLiteral("2＋3")});
        testing::clickPage(f, 1);
        // This save records the 3月6日 right answer, the first right day in the archive.
        click(f, entry_index::save);

        // A second right day, saved: it leaves.
        f.now = {2026, 3, 7, 9, 0, 0};
        practiseRightly(f);
        testing::clickPage(f, 1);
        click(f, entry_index::save);
        f.prompts.shown.clear();
        click(f, entry_index::notebook);
        // With its only question gone, the notebook shows this prompt and opens no page.
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("错题本里没有题目")});
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
    }

    // An archive that cannot be read is not an empty notebook.
    void anArchiveThatDoesNotOpenIsToldAsSuch() {
        testing::WindowFixture f;
        // A file whose bytes are not an archive sits where the archive is expected.
        QFile notAnArchive(testing::archivePath(f.folder));
        QVERIFY(notAnArchive.open(QIODevice::WriteOnly));
        QVERIFY(notAnArchive.write("not an archive") > 0);
        notAnArchive.close();
        f.now = {2026, 3, 5, 9, 0, 0};
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.answer(QStringLiteral("4"));
        // The run is stopped but not saved, so the notebook has no saved answer to fall back on.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.prompts.shown.clear();
        click(f, entry_index::notebook);
        // The prompt names the archive and differs from the empty-notebook prompt, and no page
        // opens.
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("存档打不开，无法查看错题本")});
        QCOMPARE(testing::pageTitles(f), QStringList{QStringLiteral("习题")});
    }
};

QTEST_MAIN(NotebookTest)
#include "notebook_test.moc"
