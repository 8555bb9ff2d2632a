// Where the program looks for its archive and help file: beside itself in the
// portable program folder, in the user's data folder and the share folder once
// installed; and the installed program's first start, which makes the archive.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "archive_files.h"
#include "shell/program_files.h"

using namespace xiaoxi;

namespace {

const QString archiveName = QStringLiteral("保存题库.edb");
const QString helpName = QStringLiteral("帮助.txt");

// Returns true only when the file opened and every byte was written; an empty byte array writes
// nothing yet still leaves an empty file, which is all the portable-folder tests need.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// alike.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ProgramFilesTest : public QObject {
    Q_OBJECT

private:
    // Made anew in init before each test, so every folder a test uses lies under a fresh
    // directory; replacing the pointer destroys the previous QTemporaryDir, which removes its
    // contents.
    std::unique_ptr<QTemporaryDir> root_;

    // Only joins the name onto the root and creates nothing, for tests that need a folder that
    // must not exist yet.
    QString path(const QString& name) const { return root_->filePath(name); }

    // mkpath makes every missing level, so "usr/bin" creates both usr and usr/bin; a failure is
    // not checked here.
    QString folder(const QString& name) const {
        const QString made = path(name);
        QDir().mkpath(made);
        return made;
    }

private slots:
    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
    }

    // An empty archive is enough, since only its presence beside the program is checked, not its
    // contents; the data folder passed in is then ignored for both paths.
    void archiveBesideTheProgramMakesItPortable() {
        const QString program = folder(QStringLiteral("dist"));
        QVERIFY(writeFile(QDir(program).filePath(archiveName), {}));
        const ProgramFiles files = findProgramFiles(program, folder(QStringLiteral("data")));
        QCOMPARE(files.layout, ProgramLayout::Portable);
        QCOMPARE(files.archivePath, QDir(program).filePath(archiveName));
        QCOMPARE(files.helpPath, QDir(program).filePath(helpName));
    }

    // The archive may have been deleted; the help file still marks the folder.
    void helpBesideTheProgramMakesItPortable() {
        const QString program = folder(QStringLiteral("dist"));
        QVERIFY(writeFile(QDir(program).filePath(helpName), "help"));
        const ProgramFiles files = findProgramFiles(program, folder(QStringLiteral("data")));
        QCOMPARE(files.layout, ProgramLayout::Portable);
        QCOMPARE(files.archivePath, QDir(program).filePath(archiveName));
        QCOMPARE(files.helpPath, QDir(program).filePath(helpName));
    }

    // No file marks usr/bin, so the archive goes to the data folder, which need not exist yet, and
    // the help path is found from the program folder: usr/bin leads to usr/share/xiaoxi-math.
    void bareProgramFolderIsAnInstallation() {
        const QString program = folder(QStringLiteral("usr/bin"));
        const QString data = path(QStringLiteral("home/.local/share/xiaoxi-math"));
        const ProgramFiles files = findProgramFiles(program, data);
        QCOMPARE(files.layout, ProgramLayout::Installed);
        QCOMPARE(files.archivePath, QDir(data).filePath(archiveName));
        QCOMPARE(files.helpPath, path(QStringLiteral("usr/share/xiaoxi-math/帮助.txt")));
    }

    void firstStartMakesAnEmptyArchiveInANewDataFolder() {
        const QString data = path(QStringLiteral("home/.local/share/xiaoxi-math"));
        const ProgramFiles files = findProgramFiles(folder(QStringLiteral("usr/bin")), data);
        // findProgramFiles must not have made the data folder, so Made shows that prepareArchive
        // created the folder and the empty archive together.
        QVERIFY(!QFileInfo::exists(data));
        QCOMPARE(prepareArchive(files), ArchivePreparation::Made);
        const auto records = testing::readArchive(files.archivePath);
        QVERIFY(records.has_value());
        QVERIFY(records->empty());
    }

    void laterStartKeepsTheSavedQuestions() {
        const QString data = folder(QStringLiteral("data"));
        const ProgramFiles files = findProgramFiles(folder(QStringLiteral("usr/bin")), data);
        // An existing archive with one record must come back with that same record, so Ready means
        // the file was left as it was.
        const ArchiveRecord saved{"3＋4", "7", "√", "2024-05-06", "08:09:10", "7"};
        QVERIFY(testing::makeArchive(files.archivePath, {saved}));
        QCOMPARE(prepareArchive(files), ArchivePreparation::Ready);
        const auto records = testing::readArchive(files.archivePath);
        QVERIFY(records.has_value());
        QCOMPARE(records->size(), std::size_t{1});
        QVERIFY(records->front() == saved);
    }

    // Whatever holds the archive's name is the user's, even when it is no archive.
    void anyFileInTheArchivesPlaceIsLeftAlone() {
        const QString data = folder(QStringLiteral("data"));
        const ProgramFiles files = findProgramFiles(folder(QStringLiteral("usr/bin")), data);
        // prepareArchive does not look inside the file; anything already holding the archive's
        // name counts as Ready and keeps its bytes.
        QVERIFY(writeFile(files.archivePath, "not an archive"));
        QCOMPARE(prepareArchive(files), ArchivePreparation::Ready);
        QCOMPARE(readFile(files.archivePath), QByteArray("not an archive"));
    }

    // The portable folder's archive is made by the build only, as it always was.
    void portableFolderGetsNoArchiveAtStart() {
        const QString program = folder(QStringLiteral("dist"));
        // Only the help file marks the folder as portable, so the archive is absent and must stay
        // absent after prepareArchive.
        QVERIFY(writeFile(QDir(program).filePath(helpName), "help"));
        const ProgramFiles files = findProgramFiles(program, folder(QStringLiteral("data")));
        QCOMPARE(prepareArchive(files), ArchivePreparation::Ready);
        QVERIFY(!QFileInfo::exists(files.archivePath));
    }

    void unwritableDataFolderIsReported() {
        // A plain file named blocker makes the folder blocker/data impossible to create, which
        // drives prepareArchive to report Failed.
        const QString blocker = path(QStringLiteral("blocker"));
        QVERIFY(writeFile(blocker, "a file where the data folder should be"));
        const ProgramFiles files = findProgramFiles(folder(QStringLiteral("usr/bin")),
                                                    QDir(blocker).filePath(QStringLiteral("data")));
        QCOMPARE(prepareArchive(files), ArchivePreparation::Failed);
    }
};

// The tests use no widgets, so no GUI application object is needed.
QTEST_GUILESS_MAIN(ProgramFilesTest)
#include "program_files_test.moc"
