// The toolbar's commands, clicked on the real toolbar of a shown window.
#include <QApplication>
#include <QFile>
#include <QTest>

#include <optional>
#include <vector>

#include "archive_files.h"
#include "modal_watch.h"
#include "selection_controls.h"
#include "toolbar_click.h"
#include "window_fixture.h"

using namespace xiaoxi;
using testing::ArchiveTrouble;
using testing::columnTexts;
using testing::ModalWatch;
using testing::WindowFixture;

// These declarations let QTest data columns and QFETCH carry the two enum types.
Q_DECLARE_METATYPE(xiaoxi::testing::ArchiveTrouble)
Q_DECLARE_METATYPE(xiaoxi::SaveChoice)

namespace {

// The hint shown for commands refused while a run is going on.
const QString finishRunFirst = QStringLiteral("请先结束答题");
const QString hintTitle = QStringLiteral("提示");

bool isRunning(const WindowFixture& f) {
    // A run is going on while the start button reads 结束.
    return f.startButton()->text() == QStringLiteral("结束");
}

// Clicks only when the state differs, so calling it with the current state does nothing.
void setRunning(WindowFixture& f, bool running) {
    if (isRunning(f) != running) {
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
    }
}

// Logs one row per typed answer; the typed answers tell the rows apart, the
// last one ending up on top.
void logAnswers(WindowFixture& f, const QStringList& typed) {
    // The run is started first, since answers are only taken during one.
    setRunning(f, true);
    for (const QString& answer : typed) {
        f.answer(answer);
    }
}

// Builds the numbering column as seen from the top: 3 gives "3", "2", "1", since the newest row is
// on top with the highest number.
QStringList numbersDownFrom(int top) {
    QStringList numbers;
    for (int n = top; n >= 1; --n) {
        numbers.append(QString::number(n));
    }
    return numbers;
}

void clickCell(const LogGridView* grid, int row, int column) {
    // Row and column are 1-based here and converted to the model's 0-based index.
    const QModelIndex cell = grid->QTableView::model()->index(row - 1, column - 1);
    const QRect place = grid->visualRect(cell);
    // The click only lands if the cell is within the visible part of the viewport.
    QVERIFY(grid->viewport()->rect().contains(place.center()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, place.center());
    // currentRow() counts rows from 1, so it matches the row passed in.
    QCOMPARE(grid->currentRow(), row);
}

// The switches, which a click only toggles.
constexpr int switchEntries[] = {entry_index::positiveOnly,      entry_index::integerOnly,
                                 entry_index::showCorrectAnswer, entry_index::mixedMode,
                                 entry_index::fillInBlank,       entry_index::correctWrongAnswers};

}  // namespace

class ToolbarCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and checks that no window, such as a modal dialog, is still
    // open.
    void cleanup() { testing::checkNoWindowLeftOpen(); }

    void searchWaitsForTheRunToEnd() {
        WindowFixture f;
        setRunning(f, true);
        {
            ModalWatch watch;
            testing::clickEntry(f, entry_index::search);
            // During a run the search dialog never opens; only the hint is shown.
            QCOMPARE(watch.opened(), 0);
        }
        QCOMPARE(f.prompts.shown, QStringList{finishRunFirst});
        QCOMPARE(f.prompts.titles, QStringList{hintTitle});
        QVERIFY(isRunning(f));

        setRunning(f, false);
        QString page;
        ModalWatch watch(
            [&](QWidget* modal) { page = testing::SelectionControls(modal).currentPageTitle(); });
        testing::clickEntry(f, entry_index::search);
        QCOMPARE(watch.opened(), 1);
        QCOMPARE(page, QStringLiteral("日期查找"));
        // The count stays at the hint from the refused click; opening the dialog adds no prompt.
        QCOMPARE(f.prompts.shown.size(), 1);
    }

    void saveStoresNewRowsOnce() {
        WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        QVERIFY(testing::makeArchive(archive));
        logAnswers(f, {"1", "2", "3"});
        LogGridView* grid = f.practiceGrid();
        // Column 8 reads "1" for each row not yet saved.
        QCOMPARE(columnTexts(grid, 8), (QStringList{"1", "1", "1"}));

        // Saving clears the marks to "0" and writes the rows to the archive.
        testing::clickEntry(f, entry_index::save);
        QCOMPARE(columnTexts(grid, 8), (QStringList{"0", "0", "0"}));
        std::optional<std::vector<ArchiveRecord>> records = testing::readArchive(archive);
        QVERIFY(records);
        QCOMPARE(records->size(), 3u);
        // The top row, the newest, is written first.
        for (int row = 1; row <= 3; ++row) {
            const ArchiveRecord& record = (*records)[row - 1];
            QCOMPARE(QString::fromStdString(record.question), f.cell(grid, row, 1));
            QCOMPARE(QString::fromStdString(record.answer), f.cell(grid, row, 3));
            QCOMPARE(QString::fromStdString(record.mark), f.cell(grid, row, 4));
            QCOMPARE(QString::fromStdString(record.date), QStringLiteral("2026年3月7日"));
            QCOMPARE(QString::fromStdString(record.time), QStringLiteral("14时30分"));
            QCOMPARE(QString::fromLatin1(record.record), f.cell(grid, row, 9));
        }
        // The top row holds the last typed answer, "3", so it is the first record.
        QCOMPARE(QString::fromStdString((*records)[0].answer), QStringLiteral("3"));

        testing::clickEntry(f, entry_index::save);
        // A second save with nothing new writes nothing more: still 3 records.
        QCOMPARE(testing::recordsIn(archive), 3);

        f.answer(QStringLiteral("4"));
        // Only the new top row is marked unsaved.
        QCOMPARE(columnTexts(grid, 8), (QStringList{"1", "0", "0", "0"}));
        testing::clickEntry(f, entry_index::save);
        QCOMPARE(columnTexts(grid, 8), (QStringList{"0", "0", "0", "0"}));
        records = testing::readArchive(archive);
        QVERIFY(records);
        QCOMPARE(records->size(), 4u);
        // The new row is added after the existing records.
        QCOMPARE(QString::fromStdString(records->back().answer), QStringLiteral("4"));
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void saveThatCannotOpenTheArchiveChangesNothing_data() {
        QTest::addColumn<ArchiveTrouble>("trouble");
        QTest::newRow("missing") << ArchiveTrouble::Missing;
        QTest::newRow("in use") << ArchiveTrouble::InUse;
        QTest::newRow("not an archive") << ArchiveTrouble::NotAnArchive;
    }

    void saveThatCannotOpenTheArchiveChangesNothing() {
        QFETCH(ArchiveTrouble, trouble);
        WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        // Puts the archive file into the given trouble state before the window tries to use it.
        const testing::UnusableArchive unusable(archive, trouble);
        QVERIFY(unusable.arranged());
        logAnswers(f, {"1", "2"});
        testing::clickEntry(f, entry_index::save);
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("保存题库 打开失败，无法保存")});
        QCOMPARE(f.prompts.titles, QStringList{QString()});
        // A failed save leaves every row marked unsaved.
        QCOMPARE(columnTexts(f.practiceGrid(), 8), (QStringList{"1", "1"}));
        // The program never makes the archive itself.
        QCOMPARE(QFile::exists(archive), trouble != ArchiveTrouble::Missing);
    }

    void switchesOnlyToggle_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("running");
        // Mixed mode and correction are left out: they open a page or are refused during a run,
        // which the tests below cover.
        for (int entry : {entry_index::positiveOnly, entry_index::integerOnly,
                          entry_index::showCorrectAnswer, entry_index::fillInBlank}) {
            for (bool running : {false, true}) {
                const QByteArray name =
                    "entry " + QByteArray::number(entry) + (running ? " during a run" : " idle");
                QTest::newRow(name.constData()) << entry << running;
            }
        }
    }

    void switchesOnlyToggle() {
        QFETCH(int, entry);
        QFETCH(bool, running);
        WindowFixture f;
        logAnswers(f, {"1"});
        setRunning(f, running);
        const QString question = f.question();
        ToolbarEntries& entries = f.window->toolbarEntries();
        ModalWatch watch;
        // The first click turns the switch on (checked), the second turns it off (0).
        for (int state : {entry_state::checked, 0}) {
            testing::clickEntry(f, entry);
            for (int other : switchEntries) {
                // Only the clicked switch changes; every other switch stays off.
                QCOMPARE(entries.state(other), other == entry ? state : 0);
            }
            QCOMPARE(isRunning(f), running);
            // Toggling keeps the current question and the run state.
            QCOMPARE(f.question(), question);
        }
        QCOMPARE(watch.opened(), 0);
        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(f.rows(f.practiceGrid()), 1);
    }

    void mixedModeOpensTheBracketPageWhenSwitchedOn_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("idle") << false;
        QTest::newRow("during a run") << true;
    }

    void mixedModeOpensTheBracketPageWhenSwitchedOn() {
        QFETCH(bool, running);
        WindowFixture f;
        setRunning(f, running);
        ToolbarEntries& entries = f.window->toolbarEntries();
        QString page;
        ModalWatch watch(
            [&](QWidget* modal) { page = testing::SelectionControls(modal).currentPageTitle(); });
        testing::clickEntry(f, entry_index::mixedMode);
        // Switching mixed mode on opens the selection dialog on the 括号选择 page.
        QCOMPARE(watch.opened(), 1);
        QCOMPARE(page, QStringLiteral("括号选择"));
        QCOMPARE(entries.state(entry_index::mixedMode), entry_state::checked);
        // The hint on the button names the action the next click will take.
        QCOMPARE(testing::entryHint(f, entry_index::mixedMode), QStringLiteral("取消混合运算"));

        testing::clickEntry(f, entry_index::mixedMode);
        // Switching it off opens no dialog: the count stays 1.
        QCOMPARE(watch.opened(), 1);
        QCOMPARE(entries.state(entry_index::mixedMode), 0);
        QCOMPARE(testing::entryHint(f, entry_index::mixedMode), QStringLiteral("开始混合运算"));
        QVERIFY(f.prompts.shown.isEmpty());
        QCOMPARE(isRunning(f), running);
    }

    void correctionWaitsForTheRunToEnd_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("idle") << false << entry_state::checked << QStringList() << QStringList();
        // During a run the correction switch stays off, and the hint explains why.
        QTest::newRow("during a run")
            << true << 0 << QStringList{finishRunFirst} << QStringList{hintTitle};
    }

    void correctionWaitsForTheRunToEnd() {
        QFETCH(bool, running);
        QFETCH(int, state);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, titles);
        WindowFixture f;
        setRunning(f, running);
        testing::clickEntry(f, entry_index::correctWrongAnswers);
        QCOMPARE(f.window->toolbarEntries().state(entry_index::correctWrongAnswers), state);
        QCOMPARE(f.prompts.shown, messages);
        QCOMPARE(f.prompts.titles, titles);
        QCOMPARE(isRunning(f), running);
    }

    void deleteRemovesTheCurrentRow_data() {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("answersLeft");
        QTest::addColumn<int>("currentRow");
        // Answers 1–3 are typed, so from the top the rows read "3", "2", "1": deleting row 2
        // leaves "3", "1", and the current row stays 2, in the same column.
        QTest::newRow("middle of three") << 3 << 2 << 3 << QStringList{"3", "1"} << 2;
        QTest::newRow("top of three") << 3 << 1 << 4 << QStringList{"2", "1"} << 1;
        // Deleting the bottom row moves the current row up to the new bottom, row 2.
        QTest::newRow("bottom of three") << 3 << 3 << 1 << QStringList{"3", "2"} << 2;
        // With no row left there is no current row, and currentRow() gives −1.
        QTest::newRow("the only row") << 1 << 1 << 6 << QStringList() << -1;
    }

    void deleteRemovesTheCurrentRow() {
        QFETCH(int, rowsBefore);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, answersLeft);
        QFETCH(int, currentRow);
        WindowFixture f;
        QStringList typed;
        for (int i = 1; i <= rowsBefore; ++i) {
            typed.append(QString::number(i));
        }
        logAnswers(f, typed);
        LogGridView* grid = f.practiceGrid();
        // The clicked cell makes this row the one that 删除 removes.
        clickCell(grid, row, column);

        testing::clickEntry(f, entry_index::deleteRow);
        QCOMPARE(columnTexts(grid, 3), answersLeft);
        // Numbering is redone after a deletion, counting down from the rows left.
        QCOMPARE(columnTexts(grid, 0), numbersDownFrom(answersLeft.size()));
        QCOMPARE(grid->currentRow(), currentRow);
        // The current cell keeps the column that was clicked.
        if (currentRow > 0) {
            QCOMPARE(grid->currentIndex().column() + 1, column);
        }
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void deleteAsksForADataRow_data() {
        QTest::addColumn<bool>("withRows");
        QTest::newRow("empty grid") << false;
        // Saving leaves the current cell in the header row.
        QTest::newRow("after saving") << true;
    }

    void deleteAsksForADataRow() {
        QFETCH(bool, withRows);
        WindowFixture f;
        if (withRows) {
            QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
            logAnswers(f, {"1", "2"});
            testing::clickEntry(f, entry_index::save);
        }
        const QStringList before = columnTexts(f.practiceGrid(), 3);
        testing::clickEntry(f, entry_index::deleteRow);
        // Without a current data row nothing is deleted, and the user is asked to pick one.
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("请选择要删除的行")});
        QCOMPARE(f.prompts.titles, QStringList{QString()});
        QCOMPARE(columnTexts(f.practiceGrid(), 3), before);
    }

    void numberingGoesOnAfterADeletion() {
        WindowFixture f;
        logAnswers(f, {"1", "2", "3", "4", "5"});
        LogGridView* grid = f.practiceGrid();
        // Row 3 of five holds answer "3".
        clickCell(grid, 3, 3);
        testing::clickEntry(f, entry_index::deleteRow);
        QCOMPARE(columnTexts(grid, 0), numbersDownFrom(4));
        f.answer(QStringLiteral("6"));
        // The next answer is numbered 5, after the four rows left, not 6.
        QCOMPARE(columnTexts(grid, 0), numbersDownFrom(5));
        QCOMPARE(columnTexts(grid, 3), (QStringList{"6", "5", "4", "2", "1"}));

        // Deleting the bottom row leaves the current cell on the new bottom row.
        clickCell(grid, 5, 3);
        testing::clickEntry(f, entry_index::deleteRow);
        QCOMPARE(grid->currentRow(), 4);
        testing::clickEntry(f, entry_index::deleteRow);
        // Deleting again removes row 4, answer "2", and the current row moves up to 3.
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(columnTexts(grid, 3), (QStringList{"6", "5", "4"}));
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void clearTableAsksFirst_data() {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("cancel") << 3 << false << 3;
        QTest::newRow("ok") << 3 << true << 0;
        QTest::newRow("ok on an empty grid") << 0 << true << 0;
    }

    void clearTableAsksFirst() {
        QFETCH(int, rowsBefore);
        QFETCH(bool, confirm);
        QFETCH(int, rowsAfter);
        WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        QStringList typed;
        for (int i = 1; i <= rowsBefore; ++i) {
            typed.append(QString::number(i));
        }
        logAnswers(f, typed);
        if (rowsBefore > 0) {
            testing::clickEntry(f, entry_index::save);
        }
        const QStringList answers = columnTexts(f.practiceGrid(), 3);
        // The recording prompts answer the confirmation with this value.
        f.prompts.nextAnswer = confirm;
        testing::clickEntry(f, entry_index::clearTable);
        // The question is asked even when the grid is empty.
        QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("确定需要删除所有题目")});
        QCOMPARE(f.rows(f.practiceGrid()), rowsAfter);
        if (!confirm) {
            QCOMPARE(columnTexts(f.practiceGrid(), 3), answers);
        }
        // The archive is not touched.
        QCOMPARE(testing::recordsIn(testing::archivePath(f.folder)), rowsBefore);

        f.answer(QStringLiteral("9"));
        // Numbering restarts after a clear: with 0 rows left the new answer is 1; after cancel it
        // is 4.
        QCOMPARE(f.cell(f.practiceGrid(), 1, 0), QString::number(rowsAfter + 1));
    }

    void clearArchiveAsksFirst_data() {
        QTest::addColumn<bool>("archivePresent");
        QTest::addColumn<bool>("deletionRefused");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("recordsAfter");
        const QString question = QStringLiteral("你确认要清空保存的所有题目吗？");
        QTest::newRow("cancel") << true << false << false << QStringList{question} << 2;
        QTest::newRow("ok") << true << false << true
                            << QStringList{question, QStringLiteral("已全部清空")} << 0;
        QTest::newRow("archive missing")
            << false << false << true
            << QStringList{question, QStringLiteral("保存题库 打开失败，无法清空")} << -1;
        QTest::newRow("deletion refused")
            << true << true << true
            << QStringList{question, QStringLiteral("清空失败，存档没有改动")} << 2;
    }

    void clearArchiveAsksFirst() {
        QFETCH(bool, archivePresent);
        QFETCH(bool, deletionRefused);
        QFETCH(bool, confirm);
        QFETCH(QStringList, messages);
        QFETCH(int, recordsAfter);
        WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        QVERIFY(testing::makeArchive(archive));
        logAnswers(f, {"1", "2"});
        testing::clickEntry(f, entry_index::save);
        if (!archivePresent) {
            // Removing the archive after the save leaves the grid's rows saved while the file is
            // gone.
            QVERIFY(QFile::remove(archive));
        }
        if (deletionRefused) {
            // Makes deleting the archive file fail, for the "deletion refused" case.
            QVERIFY(testing::refuseDeletions(archive));
        }
        f.prompts.nextAnswer = confirm;
        testing::clickEntry(f, entry_index::clearArchive);
        QCOMPARE(f.prompts.shown, messages);
        // Every message here is shown with an empty title.
        QCOMPARE(f.prompts.titles, QStringList(messages.size(), QString()));
        // The practice grid keeps its rows, saved ones included.
        QCOMPARE(columnTexts(f.practiceGrid(), 3), (QStringList{"2", "1"}));
        QCOMPARE(columnTexts(f.practiceGrid(), 8), (QStringList{"0", "0"}));
        if (recordsAfter < 0) {
            QVERIFY(!QFile::exists(archive));
        } else {
            QCOMPARE(testing::recordsIn(archive), recordsAfter);
        }
    }

    void closingWithUnsavedAnswersAsksFirst_data() {
        QTest::addColumn<bool>("archivePresent");
        QTest::addColumn<SaveChoice>("choice");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("recordsAfter");
        const QString question = QStringLiteral("还有没有保存的题目，要保存吗？");
        QTest::newRow("save") << true << SaveChoice::Save << true << QStringList{question} << 2;
        QTest::newRow("save fails, the window stays")
            << false << SaveChoice::Save << false
            << QStringList{question, QStringLiteral("保存题库 打开失败，无法保存")} << -1;
        QTest::newRow("do not save")
            << true << SaveChoice::DontSave << true << QStringList{question} << 0;
        QTest::newRow("cancel") << true << SaveChoice::Cancel << false << QStringList{question}
                                << 0;
    }

    void closingWithUnsavedAnswersAsksFirst() {
        QFETCH(bool, archivePresent);
        QFETCH(SaveChoice, choice);
        QFETCH(bool, closes);
        QFETCH(QStringList, messages);
        QFETCH(int, recordsAfter);
        WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        if (archivePresent) {
            QVERIFY(testing::makeArchive(archive));
        }
        logAnswers(f, {"1", "2"});
        f.prompts.nextSaveChoice = choice;
        QCOMPARE(f.window->close(), closes);
        QCOMPARE(f.prompts.shown, messages);
        // A refused close leaves the window visible.
        QCOMPARE(f.window->isVisible(), !closes);
        if (recordsAfter < 0) {
            QVERIFY(!QFile::exists(archive));
        } else {
            QCOMPARE(testing::recordsIn(archive), recordsAfter);
        }
    }

    void closingWithEverythingSavedAsksNothing() {
        WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        // An empty grid closes without asking; the window is shown again for the second half.
        QVERIFY(f.window->close());
        f.window->show();
        logAnswers(f, {"1"});
        testing::clickEntry(f, entry_index::save);
        // After saving, nothing is unsaved, so this close asks nothing either.
        QVERIFY(f.window->close());
        QVERIFY(f.prompts.shown.isEmpty());
    }

    void helpOpensTheHelpFile_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("missing") << false;
    }

    void helpOpensTheHelpFile() {
        QFETCH(bool, present);
        WindowFixture f;
        // The help file sits in the fixture's folder, where the test services expect 帮助.txt.
        const QString help = f.folder.filePath(QStringLiteral("帮助.txt"));
        if (present) {
            QFile file(help);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("help");
        }
        testing::clickEntry(f, entry_index::help);
        if (present) {
            QCOMPARE(f.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(help)});
            QVERIFY(f.prompts.shown.isEmpty());
        } else {
            QVERIFY(f.desktop.opened.isEmpty());
            // A missing help file opens nothing and shows a notice with no title.
            QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("帮助文件缺失")});
            QCOMPARE(f.prompts.titles, QStringList{QString()});
        }
    }
};

QTEST_MAIN(ToolbarCommandsTest)
#include "toolbar_commands_test.moc"
