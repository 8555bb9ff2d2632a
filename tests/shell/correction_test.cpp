// Answering logged questions again, on the real widgets.
#include <QAction>
#include <QListWidget>
#include <QTest>

#include "archive/archive_schema.h"
#include "archive/archive_store.h"
#include "shell/practice_log_model.h"
#include "shell/toolbar_entries.h"
#include "window_fixture.h"

using namespace xiaoxi;

class CorrectionTest : public QObject {
    Q_OBJECT

private:
    // Colours expected of the mark cell: black for "√", magenta for anything else.
    static const QColor magenta;
    static const QColor black;

    // A run of 2＋3 questions answered with the given texts, then stopped.
    static void logAnswers(testing::WindowFixture& f, const QStringList& typed) {
        f.fixQuestionsToTwoPlusThree();
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        // A second apart, so that no two rows share question, date and time.
        for (const QString& answer : typed) {
            // Each answer moves the fixture's clock on by one second.
            ++f.now.second;
            f.answer(answer);
        }
        // The second click on the start button ends the run.
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
    }

    static void toggle(testing::WindowFixture& f, int entry) {
        // Triggering the toolbar action acts as a click on that entry.
        f.window->toolbarEntries().action(entry)->trigger();
    }

    static void doubleClickRow(testing::WindowFixture& f, int row) {
        LogGridView* grid = f.practiceGrid();
        // Rows are numbered from 1 here, so row 1 is model row 0; the click lands on column 2.
        const QModelIndex cell = grid->QTableView::model()->index(row - 1, 2);
        const QPoint at = grid->visualRect(cell).center();
        // As a user's double-click: a click that makes the cell current, then the second press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    static void regrade(testing::WindowFixture& f, const QString& typed) {
        f.answerBox()->setText(typed);
        // Return in the answer box submits the typed text.
        QTest::keyClick(f.answerBox(), Qt::Key_Return);
    }

    static QString archivePath(const testing::WindowFixture& f) {
        return f.folder.filePath(QStringLiteral("保存题库.edb"));
    }

private slots:
    void regradedRowTakesTheNewVerdict_data() {
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("showCorrect");
        QTest::addColumn<QString>("mark");
        // Columns: the answer first logged, the text typed on regrading, whether the correct
        // answer is shown, and the mark expected; with the answer shown, a wrong row's mark column
        // holds the right answer "5" instead of "×".
        QTest::newRow("wrong made right") << "4"
                                          << "5" << false << "√";
        QTest::newRow("right made wrong") << "5"
                                          << "6" << false << "×";
        QTest::newRow("right made wrong, answer shown") << "5"
                                                        << "6" << true << "5";
        QTest::newRow("nothing typed") << "4"
                                       << "" << false << "×";
    }

    void regradedRowTakesTheNewVerdict() {
        QFETCH(QString, logged);
        QFETCH(QString, typed);
        QFETCH(bool, showCorrect);
        QFETCH(QString, mark);
        testing::WindowFixture f;
        // Newest rows sit on top, so the logged answer ends in row 2 and the second answer "5" in
        // row 1.
        logAnswers(f, {logged, QStringLiteral("5")});
        LogGridView* grid = f.practiceGrid();
        // The date is taken before regrading to prove the regrade keeps it.
        const QString date = f.cell(grid, 2, 5);
        if (showCorrect) {
            toggle(f, entry_index::showCorrectAnswer);
        }
        toggle(f, entry_index::correctWrongAnswers);
        doubleClickRow(f, 2);
        QVERIFY(f.answerBox()->isEnabled());
        QCOMPARE(f.question(), QStringLiteral("2＋3"));
        regrade(f, typed);
        QCOMPARE(f.verdict(), mark);
        QCOMPARE(f.cell(grid, 2, 3), typed);
        QCOMPARE(f.cell(grid, 2, 4), mark);
        QCOMPARE(f.cellColour(grid, 2, 4), mark == QStringLiteral("√") ? black : magenta);
        QCOMPARE(f.cell(grid, 2, 0), QStringLiteral("1"));
        QCOMPARE(f.cell(grid, 2, 5), date);
        // Column 8 stays "1" for this never-saved row; a saved row instead moves from "0" to "2",
        // as the next test shows.
        QCOMPARE(f.cell(grid, 2, 8), QStringLiteral("1"));
        QCOMPARE(f.cell(grid, 1, 3), QStringLiteral("5"));
        QCOMPARE(f.answerBox()->text(), typed);
        QCOMPARE(f.question(), QStringLiteral("2＋3"));

        // The pick lasts past one regrade: a second answer re-marks the same row and adds none.
        regrade(f, QStringLiteral("5"));
        QCOMPARE(f.cell(grid, 2, 4), QStringLiteral("√"));
        QCOMPARE(f.rows(grid), 2);
    }

    void savedRowIsMarkedChangedAndTheNextSaveUpdatesItsRecord() {
        testing::WindowFixture f;
        // The archive must exist before the save writes into it.
        QCOMPARE(createEmptyArchive(archivePath(f).toStdString()), CreateArchiveResult::Created);
        logAnswers(f, {QStringLiteral("4"), QStringLiteral("5")});
        LogGridView* grid = f.practiceGrid();
        toggle(f, entry_index::save);
        QCOMPARE(f.cell(grid, 2, 8), QStringLiteral("0"));

        toggle(f, entry_index::correctWrongAnswers);
        doubleClickRow(f, 2);
        regrade(f, QStringLiteral("5"));
        // Regrading a saved row sets column 8 to "2"; a second regrade leaves it at "2".
        QCOMPARE(f.cell(grid, 2, 8), QStringLiteral("2"));
        regrade(f, QStringLiteral("5"));
        QCOMPARE(f.cell(grid, 2, 8), QStringLiteral("2"));

        toggle(f, entry_index::save);
        // Saving again returns the row to "0" without any prompt.
        QCOMPARE(f.cell(grid, 2, 8), QStringLiteral("0"));
        QVERIFY(f.prompts.shown.isEmpty());

        auto store = ArchiveStore::open(archivePath(f).toStdString());
        QVERIFY(store);
        // Still two records, so the changed row updated its record rather than adding a third.
        QCOMPARE(store->recordCount(), 2);
        // The older row was saved second; the upper row went first.
        const ArchiveRecord record = store->readRecord(2).value();
        QCOMPARE(QString::fromStdString(record[Field::Question]), QStringLiteral("2＋3"));
        QCOMPARE(QString::fromStdString(record[Field::Answer]), QStringLiteral("5"));
        QCOMPARE(QString::fromStdString(record[Field::Mark]), QStringLiteral("√"));
        QCOMPARE(QString::fromStdString(record[Field::Date]), f.cell(grid, 2, 5));
        QCOMPARE(QString::fromStdString(record[Field::Time]), f.cell(grid, 2, 6));
        // The Record field's bytes are read as Latin-1 and compared with column 9.
        QCOMPARE(QString::fromLatin1(record[Field::Record].data(),
                                     static_cast<qsizetype>(record[Field::Record].size())),
                 f.cell(grid, 2, 9));
        // Record 1, the upper row, keeps its answer "5".
        QCOMPARE(QString::fromStdString(store->readRecord(1).value()[Field::Answer]),
                 QStringLiteral("5"));
    }

    void fillInRowExpectsTheHiddenOperand() {
        testing::WindowFixture f;
        // With fill-in on, a question shows "？" in place of one operand.
        toggle(f, entry_index::fillInBlank);
        logAnswers(f, {QStringLiteral("5"), QStringLiteral("0")});
        LogGridView* grid = f.practiceGrid();
        const QString shown = f.cell(grid, 1, 1);
        QVERIFY2(shown.contains(QStringLiteral("？")), qPrintable(shown));
        toggle(f, entry_index::correctWrongAnswers);
        doubleClickRow(f, 1);
        QCOMPARE(f.question(), shown);
        // 2＋3 with the first operand hidden expects 2, with the second hidden expects 3.
        regrade(f,
                shown.startsWith(QStringLiteral("？")) ? QStringLiteral("2") : QStringLiteral("3"));
        QCOMPARE(f.cell(grid, 1, 4), QStringLiteral("√"));
    }

    void switchIsRefusedDuringARun() {
        testing::WindowFixture f;
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        toggle(f, entry_index::correctWrongAnswers);
        // The switch stays off, and the refusal shows one prompt with its title.
        QCOMPARE(f.window->toolbarEntries().state(entry_index::correctWrongAnswers), 0);
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("请先结束答题")});
        QCOMPARE(f.prompts.titles, QStringList{QStringLiteral("提示")});
    }

    void nothingHappensWithoutAUsablePick() {
        testing::WindowFixture f;
        logAnswers(f, {QStringLiteral("4"), QStringLiteral("4")});
        LogGridView* grid = f.practiceGrid();
        toggle(f, entry_index::correctWrongAnswers);
        // The box is enabled by hand so an answer can be submitted with no pick made.
        f.answerBox()->setEnabled(true);

        regrade(f, QStringLiteral("5"));
        // No verdict, the column header stays "答案", and no row changes.
        QCOMPARE(f.verdict(), QString());
        QCOMPARE(grid->QTableView::model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("答案"));
        QCOMPARE(f.cell(grid, 1, 3), QStringLiteral("4"));

        doubleClickRow(f, 2);
        // Deleting the picked row ends the pick, so the submit leaves row 1 as it was.
        grid->model().deleteRow(2);
        regrade(f, QStringLiteral("5"));
        QCOMPARE(f.verdict(), QString());
        QCOMPARE(f.cell(grid, 1, 4), QStringLiteral("×"));

        doubleClickRow(f, 1);
        // Clearing the table also ends a pick.
        grid->model().clear();
        regrade(f, QStringLiteral("5"));
        QCOMPARE(f.verdict(), QString());
        QCOMPARE(f.rows(grid), 0);

        // In the empty table the point (5,5) hits no row, so the double-click picks nothing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(grid->currentRow(), -1);
        regrade(f, QStringLiteral("5"));
        QCOMPARE(f.verdict(), QString());
    }

    // The pick is of a row, not of a place in the table.
    void pickEndsWithItsRow() {
        testing::WindowFixture f;
        logAnswers(f, {QStringLiteral("9"), QStringLiteral("4")});
        LogGridView* grid = f.practiceGrid();
        toggle(f, entry_index::correctWrongAnswers);
        doubleClickRow(f, 2);
        // Row 2 is the first answer, "9".
        QCOMPARE(f.cell(grid, 2, 3), QStringLiteral("9"));
        toggle(f, entry_index::deleteRow);
        // deleteRow removed the picked row; only the other row, "4", remains.
        QCOMPARE(testing::columnTexts(grid, 3), QStringList{QStringLiteral("4")});

        regrade(f, QStringLiteral("5"));
        QCOMPARE(f.verdict(), QString());
        // The remaining row, now row 1, is untouched by the submit.
        QCOMPARE(f.cell(grid, 1, 3), QStringLiteral("4"));
        QCOMPARE(f.cell(grid, 1, 4), QStringLiteral("×"));
    }

    void pickFollowsItsRow() {
        testing::WindowFixture f;
        // Rows read 7, 4, 9 from the top; row 3 holds the first answer.
        logAnswers(f, {QStringLiteral("9"), QStringLiteral("4"), QStringLiteral("7")});
        LogGridView* grid = f.practiceGrid();
        toggle(f, entry_index::correctWrongAnswers);
        doubleClickRow(f, 3);
        QCOMPARE(f.cell(grid, 3, 3), QStringLiteral("9"));

        // A row deleted above it, and a new run's row added on top.
        grid->setCurrentCell(1, Column::TypedAnswer);
        toggle(f, entry_index::deleteRow);
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        f.answer(QStringLiteral("1"));
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        toggle(f, entry_index::correctWrongAnswers);
        QCOMPARE(testing::columnTexts(grid, 3), (QStringList{"1", "4", "9"}));
        // The end of the run disabled the box; the pick itself is still there.
        f.answerBox()->setEnabled(true);

        regrade(f, QStringLiteral("5"));
        QCOMPARE(testing::columnTexts(grid, 3), (QStringList{"1", "4", "5"}));
        // Only the picked row is re-marked; "1" and "4" stay wrong.
        QCOMPARE(testing::columnTexts(grid, 4), (QStringList{"×", "×", "√"}));
    }

    void doubleClickDoesNothingWhileTheSwitchIsOff() {
        testing::WindowFixture f;
        logAnswers(f, {QStringLiteral("4")});
        doubleClickRow(f, 1);
        // With the switch off, the double-click leaves the box disabled and shows no question.
        QVERIFY(!f.answerBox()->isEnabled());
        QCOMPARE(f.question(), QString());
        f.answerBox()->setEnabled(true);
        regrade(f, QStringLiteral("5"));
        // Even a submit forced through the box leaves the row's mark unchanged.
        QCOMPARE(f.cell(f.practiceGrid(), 1, 4), QStringLiteral("×"));
    }
};

const QColor CorrectionTest::magenta(255, 0, 255);
const QColor CorrectionTest::black(0, 0, 0);

QTEST_MAIN(CorrectionTest)
#include "correction_test.moc"
