// Export of a grid and of the archive through the save dialog's seam: the file
// chosen is written, a cancel writes nothing, and the user is told the outcome.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "archive_files.h"
#include "engine/answer_cipher.h"
#include "file_bytes.h"
#include "modal_watch.h"
#include "progress_dialog_watch.h"
#include "recording_prompts.h"
#include "shell/export_commands.h"

using namespace xiaoxi;
using testing::fileBytes;
using testing::makeArchive;
using testing::ProgressDialogWatch;
using testing::RecordingPrompts;

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kGridHeader("序号,题目,等于,答案,批改,日期,时间,备注,存盘,正确答案\r\n");
const QByteArray kArchiveHeader("编号,题目,答案,批改,日期,时间,正确答案\r\n");

// Returns true only when the file opens and every byte is written, so a short write counts as a
// failure; it places a file that an export cancelled midway must leave untouched.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The program's own cipher, as the practice run holds answers.
std::string held(const std::string& answer) {
    // The log and the archive are fed the cipher's output, yet the expected CSV shows the plain
    // answer in its last column, e.g. held("3.5") is written as 3.5, so the test expects export to
    // turn the held form back into the answer.
    return AnswerCipher().apply(answer);
}

// Stands in for the save dialog: remembers what it was offered and answers as scripted.
struct ScriptedChooser {
    // Returned to every call; it stays empty after init, and an empty answer is what the tests
    // treat as a cancelled dialog.
    QString answer;
    // Gets an entry only when the caption and filter are the export ones, so its size counts the
    // export dialogs asked for and a call with other words adds nothing.
    QStringList offered;

    SaveFileChooser seam() {
        // The lambda keeps the chooser's address; init assigns a new chooser into the same member,
        // so a seam taken before or after that assignment reads the same answer and offered list.
        return [this](QWidget*, const QString& caption, const QString& suggested,
                      const QString& filter) {
            if (caption == QStringLiteral("导出") && filter == QStringLiteral("CSV 文件 (*.csv)")) {
                offered.append(suggested);
            }
            return answer;
        };
    }
};

}  // namespace

class ExportCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Emplacing destroys the previous temporary folder before making a fresh one, so no file
        // carries over from an earlier test or loop case.
        folder.emplace();
        QVERIFY(folder->isValid());
        prompts = RecordingPrompts();
        chooser = ScriptedChooser();
    }

    // Runs after every slot, so a dialog or progress window left open fails the test that left it.
    void cleanup() { testing::checkNoWindowLeftOpen(); }

    // Two rows appended in order, then exported under the page title; the file lists them newest
    // first (serial 2 before 1), the full-width equals sign fills its column, 8:30 becomes 8时30分
    // while 9:00 becomes 9时 with the minutes left out, and the note column stays empty.
    void gridExportWritesTheChosenFile() {
        PracticeLog log;
        log.appendRow("1＋1", "2", "√", held("2"), {2013, 5, 7, 8, 30, 0});
        log.appendRow("7÷2", "3", "×", held("3.5"), {2013, 5, 7, 9, 0, 0});
        chooser.answer = folder->filePath(QStringLiteral("练习.csv"));
        ExportCommands commands(nullptr, prompts, archive(), chooser.seam());
        commands.exportGrid(log, QStringLiteral("习题"));

        QCOMPARE(chooser.offered.size(), 1);
        QCOMPARE(QFileInfo(chooser.offered.first()).fileName(), QStringLiteral("习题.csv"));
        QCOMPARE(fileBytes(chooser.answer),
                 kBom + kGridHeader +
                     QByteArray("2,7÷2,＝,3,×,2013年5月7日,9时,,1,3.5\r\n"
                                "1,1＋1,＝,2,√,2013年5月7日,8时30分,,1,2\r\n"));
        // The outcome names only the file, not the whole path the chooser returned.
        QCOMPARE(prompts.shown, QStringList{QStringLiteral("导出完成：练习.csv")});
    }

    // The chooser's answer is left empty, so both the grid export and the archive export are
    // offered a dialog (two offers) and then stop: no file besides the archive, no progress
    // window, no message.
    void cancelledChoiceWritesNothing() {
        QVERIFY(makeArchive(archive(), {{"1＋1", "2", "√", "2013年5月7日", "8时", held("2")}}));
        ExportCommands commands(nullptr, prompts, archive(), chooser.seam());
        ProgressDialogWatch watch;
        commands.exportGrid(PracticeLog(), QStringLiteral("习题"));
        commands.exportArchive();

        QCOMPARE(chooser.offered.size(), 2);
        QCOMPARE(filesInFolder(), QStringList{QStringLiteral("保存题库.edb")});
        QCOMPARE(watch.shown, 0);
        QVERIFY(prompts.shown.isEmpty());
    }

    // The archive is written in its stored order with serials 1 and 2; the answer 1,2 holds a
    // comma and so is quoted, and the record with no time keeps an empty field.
    void archiveExportWritesEveryRecordWithProgress() {
        QVERIFY(makeArchive(archive(), {{"1＋1", "2", "√", "2013年5月7日", "8时", held("2")},
                                        {"5÷4", "1,2", "×", "2013年5月8日", "", held("1.25")}}));
        chooser.answer = folder->filePath(QStringLiteral("存档.csv"));
        ExportCommands commands(nullptr, prompts, archive(), chooser.seam());
        ProgressDialogWatch watch;
        commands.exportArchive();

        // value(0) yields an empty string when nothing was offered, so the check fails rather than
        // reading past the list; the suggested name is the archive's base name with .csv.
        QCOMPARE(QFileInfo(chooser.offered.value(0)).fileName(), QStringLiteral("保存题库.csv"));
        QCOMPARE(fileBytes(chooser.answer),
                 kBom + kArchiveHeader +
                     QByteArray("1,1＋1,2,√,2013年5月7日,8时,2\r\n"
                                "2,5÷4,\"1,2\",×,2013年5月8日,,1.25\r\n"));
        QCOMPARE(watch.shown, 1);
        QCOMPARE(watch.windowTitle, QStringLiteral("晓溪数学练习"));
        QCOMPARE(watch.labelText, QStringLiteral("正在导出存档，请稍候……"));
        QCOMPARE(watch.cancelText, QStringLiteral("取消"));
        QCOMPARE(prompts.shown, QStringList{QStringLiteral("导出完成：存档.csv")});
        // The archive is released once the export is done.
        QCOMPARE(testing::recordsIn(archive()), 2);
    }

    // The watch cancels the progress dialog as soon as it appears; the target keeps its old three
    // bytes and the hidden-file listing shows nothing was left beside it.
    void cancelFromTheProgressDialogKeepsTheOldFile() {
        QVERIFY(makeArchive(archive(), {{"1＋1", "2", "√", "2013年5月7日", "8时", held("2")}}));
        chooser.answer = folder->filePath(QStringLiteral("存档.csv"));
        QVERIFY(writeBytes(chooser.answer, "old"));
        ExportCommands commands(nullptr, prompts, archive(), chooser.seam());
        ProgressDialogWatch watch([](QProgressDialog* dialog) { dialog->cancel(); });
        commands.exportArchive();

        QCOMPARE(watch.shown, 1);
        QCOMPARE(fileBytes(chooser.answer), QByteArray("old"));
        // Listed in name order, as filesInFolder sorts them.
        QCOMPARE(filesInFolder(),
                 (QStringList{QStringLiteral("保存题库.edb"), QStringLiteral("存档.csv")}));
        QVERIFY(prompts.shown.isEmpty());
    }

    void failuresAreToldAndWriteNothing() {
        enum class Target { InFolder, InMissingFolder, Archive };
        struct Case {
            const char* name;
            bool archiveMade;
            Target target;
            QString message;
        };
        const QString writeFailed =
            QStringLiteral("导出失败，没有写成文件，请检查磁盘空间或文件权限后再试");
        // One case per failure: no archive to read, a target in a folder that does not exist, and
        // a target that is the archive's own path; each expects exactly one message and no new
        // file.
        const Case cases[] = {
            {"archive missing", false, Target::InFolder,
             QStringLiteral("保存题库 打开失败，无法导出")},
            {"folder missing", true, Target::InMissingFolder, writeFailed},
            {"target is the archive", true, Target::Archive,
             QStringLiteral("不能导出到存档文件本身，请换一个文件名")},
        };
        for (const Case& c : cases) {
            // Called by hand so that each case gets a fresh folder, prompts and chooser; a failing
            // QVERIFY inside the loop returns from the whole slot, so later cases are then not
            // run.
            init();
            const QStringList archiveOnly =
                c.archiveMade ? QStringList{QStringLiteral("保存题库.edb")} : QStringList();
            if (c.archiveMade) {
                QVERIFY(
                    makeArchive(archive(), {{"1＋1", "2", "√", "2013年5月7日", "8时", held("2")}}));
            }
            switch (c.target) {
                case Target::InFolder:
                    chooser.answer = folder->filePath(QStringLiteral("存档.csv"));
                    break;
                case Target::InMissingFolder:
                    chooser.answer = folder->filePath(QStringLiteral("没有/存档.csv"));
                    break;
                case Target::Archive:
                    chooser.answer = archive();
                    break;
            }
            ExportCommands commands(nullptr, prompts, archive(), chooser.seam());
            commands.exportArchive();
            // The case name is given so that a failure says which row broke.
            QVERIFY2(prompts.shown == QStringList{c.message}, c.name);
            // Even the failed write may leave no file, hidden ones included; with no archive made
            // the folder must stay empty.
            QVERIFY2(filesInFolder() == archiveOnly, c.name);
            if (c.archiveMade) {
                // The single record is still readable, so a refused or failed export left the
                // archive intact.
                QVERIFY2(testing::recordsIn(archive()) == 1, c.name);
            }
        }
    }

    // The first export chooses a file in a subfolder; the second export's suggestion must sit in
    // that same subfolder, with the new page title as its name.
    void nextChoiceStartsInTheFolderChosenBefore() {
        const QString chosenFolder = folder->filePath(QStringLiteral("导出"));
        QVERIFY(QDir().mkpath(chosenFolder));
        chooser.answer = QDir(chosenFolder).filePath(QStringLiteral("一.csv"));
        ExportCommands commands(nullptr, prompts, archive(), chooser.seam());
        commands.exportGrid(PracticeLog(), QStringLiteral("习题"));
        commands.exportGrid(PracticeLog(), QStringLiteral("错题本"));
        QCOMPARE(chooser.offered.value(1),
                 QDir(chosenFolder).filePath(QStringLiteral("错题本.csv")));
    }

    // The standard dialog, as the program asks outside tests.
    void saveDialogOffersCsvFilesAndAddsTheSuffix() {
        QString title;
        QStringList filters;
        QStringList suggested;
        // The watch's callback receives the modal window once it opens; a failing QVERIFY inside
        // it returns from the lambda only, after recording the failure.
        testing::ModalWatch watch([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            QVERIFY(dialog != nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            suggested = dialog->selectedFiles();
            // The name box is looked up among the dialog's own child widgets; typing a name
            // without a suffix is what checks that the suffix gets added.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setText(QStringLiteral("名单"));
            static_cast<QDialog*>(dialog)->accept();
        });
        // The suggested path is passed whole, and the dialog is expected to show it as the
        // selected file.
        const QString chosen = chooseSaveFileByDialog(nullptr, QStringLiteral("导出"),
                                                      folder->filePath(QStringLiteral("习题.csv")),
                                                      QStringLiteral("CSV 文件 (*.csv)"));
        QCOMPARE(watch.opened(), 1);
        QCOMPARE(title, QStringLiteral("导出"));
        QCOMPARE(filters, QStringList{QStringLiteral("CSV 文件 (*.csv)")});
        QCOMPARE(suggested, QStringList{folder->filePath(QStringLiteral("习题.csv"))});
        QCOMPARE(chosen, folder->filePath(QStringLiteral("名单.csv")));
    }

private:
    // Needs the folder to be emplaced, so it can be used only after init has run.
    QString archive() const { return testing::archivePath(*folder); }

    // Hidden files too, so that a file left beside the target is seen.
    QStringList filesInFolder() const {
        // Sorted by name, so the comparisons can use fixed, ordered lists.
        return QDir(folder->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Fresh for every test.
    std::optional<QTemporaryDir> folder;
    // Collects the messages the commands show, checked in order against the expected text.
    RecordingPrompts prompts;
    ScriptedChooser chooser;
};

QTEST_MAIN(ExportCommandsTest)
#include "export_commands_test.moc"
