// The toolbar entries 练习卷, 导出表格 and 导出存档 on the real main window:
// each reaches its feature with the window's own settings, grids and archive.
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "archive_files.h"
#include "engine/answer_cipher.h"
#include "file_bytes.h"
#include "modal_watch.h"
#include "shell/toolbar_entries.h"
#include "toolbar_click.h"
#include "window_fixture.h"

using namespace xiaoxi;
using testing::fileBytes;

namespace {

// The CSV's lines after the byte-order mark, without their CRLF ends.
QList<QByteArray> csvLines(const QString& path) {
    // Returns no lines if the file does not start with the UTF-8 byte-order mark. The test's
    // line-count check then fails.
    QByteArray bytes = fileBytes(path);
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        return {};
    }
    bytes.remove(0, 3);
    // A final newline leaves an empty last element after the split, which is removed below.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    for (QByteArray& line : lines) {
        // Removes only a trailing carriage return, so a line that ends in a bare line feed stays
        // whole.
        line.chop(line.endsWith('\r') ? 1 : 0);
    }
    return lines;
}

}  // namespace

// Each private slot runs as a Qt test on a fresh WindowFixture.
class SheetAndExportEntriesTest : public QObject {
    Q_OBJECT

private slots:
    void testExportOfThePracticeGridWritesItsRowsAsShown() {
        testing::WindowFixture f;
        // Every question is 2＋3. It is answered once with 5 and once with 6, and the second click
        // on the start button ends the run.
        f.fixQuestionsToTwoPlusThree();
        f.startButton()->click();
        f.answer(QStringLiteral("5"));
        f.answer(QStringLiteral("6"));
        f.startButton()->click();
        f.fileToSave = f.folder.filePath(QStringLiteral("习题.csv"));
        testing::clickEntry(f, entry_index::exportGrid);
        const QList<QByteArray> lines = csvLines(f.fileToSave);
        // The three lines are one header and the two answered rows.
        QCOMPARE(lines.size(), 3);
        // The newest row first, as the grid shows it, with the answer expected in words.
        QVERIFY2(lines[1].contains("2＋3,＝,6,×"), lines[1].constData());
        QVERIFY2(lines[1].endsWith(",5"), lines[1].constData());
        QVERIFY2(lines[2].contains("2＋3,＝,5,√"), lines[2].constData());
        QCOMPARE(f.prompts.shown.last(), QStringLiteral("导出完成：习题.csv"));
    }

    // No run was started, so the grid holds nothing to export.
    void testAnEmptyGridIsNotExported() {
        testing::WindowFixture f;
        f.fileToSave = f.folder.filePath(QStringLiteral("空.csv"));
        testing::clickEntry(f, entry_index::exportGrid);
        QCOMPARE(f.prompts.shown.last(), QStringLiteral("这一页的表格里没有可以导出的题目"));
        QVERIFY(!QFile::exists(f.fileToSave));
    }

    void testExportOfTheArchiveWritesEveryRecord() {
        testing::WindowFixture f;
        // Both rows hold the cipher of 12. The export writes the deciphered 12 in the last column
        // even for the row answered 11, and it numbers records from 1.
        const std::string held = AnswerCipher().apply("12");
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder),
                                     {{"3×4", "12", "√", "2026年3月6日", "9:00:00", held},
                                      {"3×4", "11", "×", "2026年3月7日", "9:01:00", held}}));
        f.fileToSave = f.folder.filePath(QStringLiteral("存档.csv"));
        testing::clickEntry(f, entry_index::exportArchive);
        const QList<QByteArray> lines = csvLines(f.fileToSave);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], QByteArray("1,3×4,12,√,2026年3月6日,9:00:00,12"));
        QCOMPARE(lines[2], QByteArray("2,3×4,11,×,2026年3月7日,9:01:00,12"));
    }

    void testWorksheetOffersTheNotebookOnlyWhenItHoldsQuestions() {
        // Each case gets its own fixture and archive. In one case the archive is empty, and in the
        // other it holds one wrong answer.
        for (const bool wrongAnswerSaved : {false, true}) {
            testing::WindowFixture f;
            std::vector<ArchiveRecord> records;
            if (wrongAnswerSaved) {
                records.push_back(
                    {"7×8", "54", "×", "2026年3月6日", "9:00:00", AnswerCipher().apply("56")});
            }
            QVERIFY(testing::makeArchive(testing::archivePath(f.folder), records));
            // Starts with the opposite of the expected value, so the comparison fails if the watch
            // never reads the radio button.
            bool notebookOffered = !wrongAnswerSaved;
            QString title;
            const testing::ModalWatch watch([&](QWidget* window) {
                title = window->windowTitle();
                notebookOffered =
                    window->findChild<QRadioButton*>(QStringLiteral("单选框错题本"))->isEnabled();
                window->close();
            });
            testing::clickEntry(f, entry_index::worksheet);
            QCOMPARE(watch.opened(), 1);
            QCOMPARE(title, QStringLiteral("练习卷"));
            QCOMPARE(notebookOffered, wrongAnswerSaved);
        }
    }

    // The save path is set to the archive itself, so the PDF save must be refused with a prompt
    // and the archive bytes must not change.
    void testWorksheetIsNeverSavedOverTheArchive() {
        testing::WindowFixture f;
        const QString archive = testing::archivePath(f.folder);
        QVERIFY(testing::makeArchive(archive));
        const QByteArray archiveBytes = fileBytes(archive);
        f.fileToSave = archive;
        const testing::ModalWatch watch([](QWidget* window) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("按钮保存PDF")),
                              Qt::LeftButton);
            window->close();
        });
        testing::clickEntry(f, entry_index::worksheet);
        QCOMPARE(watch.opened(), 1);
        QCOMPARE(f.prompts.shown,
                 QStringList{QStringLiteral("不能保存到存档文件本身，请换一个文件名")});
        QCOMPARE(fileBytes(archive), archiveBytes);
    }

    // The run is started and one answer is given, but the run is never ended.
    void testWorksheetAndExportsWaitForTheRunToEnd() {
        testing::WindowFixture f;
        QVERIFY(testing::makeArchive(testing::archivePath(f.folder)));
        f.fixQuestionsToTwoPlusThree();
        f.startButton()->click();
        f.answer(QStringLiteral("5"));
        f.fileToSave = f.folder.filePath(QStringLiteral("导出.csv"));
        for (const int entry :
             {entry_index::worksheet, entry_index::exportGrid, entry_index::exportArchive}) {
            const testing::ModalWatch watch;
            // Prompts are cleared on each pass so that every entry is shown to give exactly this
            // one prompt by itself.
            f.prompts.shown.clear();
            // The action is triggered directly. The entry must still open no window and only ask
            // for the run to be ended.
            f.window->toolbarEntries().action(entry)->trigger();
            QCOMPARE(watch.opened(), 0);
            QCOMPARE(f.prompts.shown, QStringList{QStringLiteral("请先结束答题")});
        }
        // Neither export wrote the file while the run was going.
        QVERIFY(!QFile::exists(f.fileToSave));
    }
};

// Creates the application and runs every private slot of the class.
QTEST_MAIN(SheetAndExportEntriesTest)
#include "sheet_and_export_entries_test.moc"
