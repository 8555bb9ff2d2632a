// What the package and the portable program folder hold, read from the real
// package (unpacked by the fixture) and real installs: the installed program finds its help file
// and gets no archive from the package; the desktop entry, the icon and the metainfo name each
// other; the portable folder stays as it always was.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <optional>

#include "archive_files.h"
#include "shell/program_files.h"

using namespace xiaoxi;

namespace {

// Each package path below appends an absolute /usr/... path to packageRoot, so these tests read
// the files inside the unpacked package and never the ones installed on the machine running them.
const QString stage = QStringLiteral(STAGE_DIR);
const QString packageRoot = stage + QStringLiteral("/root");
const QString programName = QStringLiteral("xiaoxi-math");
const QString programTitle = QStringLiteral("晓溪数学练习");

// The value of a key in a desktop entry's main group.
std::optional<QString> desktopValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    // The match is a plain prefix scan of every line, whatever group it sits in: for key "Name"
    // the prefix "Name=" matches "Name=..." but not "Name[zh_CN]=...", because there a '[' follows
    // the key; a line written as "Name = x" is never matched.
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        // trimmed() drops the line's newline and outer spaces, so the returned value carries no
        // trailing "\n".
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size());
        }
    }
    // No value here, for an unreadable file or an absent key, stays apart from a present but empty
    // "Key=", which returns an empty string.
    return std::nullopt;
}

// The text of the first element of that name in an XML file.
QString xmlText(const QString& path, const QString& element) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        // The first start element with that local name anywhere in the document wins, at any
        // depth; later elements of the same name are never seen.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            return reader.readElementText();
        }
    }
    // An unreadable file and a missing element both give an empty string, so callers check for
    // emptiness or compare against an expected text.
    return {};
}

// The README's install of the portable program folder.
bool installPortableFolder(const QString& folder) {
    QProcess install;
    // Runs "cmake --install BUILD_DIR --prefix folder" as a child process; -1 makes the wait below
    // unbounded.
    install.start(QStringLiteral(CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                   QStringLiteral("--prefix"), folder});
    // Success needs all three: the process ran to its end, did not crash, and exited with 0; a
    // process that never starts makes waitForFinished return false.
    return install.waitForFinished(-1) && install.exitStatus() == QProcess::NormalExit &&
           install.exitCode() == 0;
}

bool isSqliteFile(const QString& path) {
    QFile file(path);
    // A SQLite database opens with a 16-byte header, and the literal is 15 characters plus its
    // terminating NUL, so the comparison covers all 16 bytes; a file shorter than 16 bytes reads
    // fewer and never matches.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

QStringList filesUnder(const QString& folder, const QString& pattern) {
    QStringList found;
    // Hidden and System widen the listing to dot-files and special files, and Subdirectories walks
    // the whole tree.
    QDirIterator it(folder, {pattern}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        found.append(it.next());
    }
    return found;
}

}  // namespace

class InstalledLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void packageInstallsTheProgramUnderUsr() {
        const QFileInfo program(packageRoot + QStringLiteral("/usr/bin/") + programName);
        QVERIFY(program.isFile());
        QVERIFY(program.isExecutable());
    }

    // The installed program makes its own archive for each user.
    void packageHoldsNoArchive() {
        const QStringList files = filesUnder(packageRoot, QStringLiteral("*"));
        // A non-empty list keeps the loop from passing with nothing checked when the root is
        // missing or empty.
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            // A file fails by extension or by content, so a database under another name is caught
            // as well.
            QVERIFY2(!file.endsWith(QStringLiteral(".edb")) && !isSqliteFile(file),
                     qPrintable(file));
        }
    }

    void installedProgramFindsItsHelpAndKeepsItsArchiveWithTheUser() {
        QTemporaryDir home;
        // A fresh temporary home keeps the per-user data path away from any real user's files.
        const QString data = home.filePath(QStringLiteral(".local/share/xiaoxi-math"));
        const ProgramFiles files = findProgramFiles(packageRoot + QStringLiteral("/usr/bin"), data);
        QCOMPARE(files.layout, ProgramLayout::Installed);
        QVERIFY2(QFileInfo(files.helpPath).isFile(), qPrintable(files.helpPath));
        // The trailing '/' makes the check about the directory: a sibling such as
        // ".../xiaoxi-math2/x" would pass a bare prefix test but fails this one.
        QVERIFY(files.archivePath.startsWith(data + QLatin1Char('/')));
    }

    void desktopEntryStartsTheProgramWithItsIcon() {
        const QStringList entries = filesUnder(
            packageRoot + QStringLiteral("/usr/share/applications"), QStringLiteral("*.desktop"));
        // Exactly one desktop entry, so the checks below cannot be met by one file for some keys
        // and another for the rest.
        QCOMPARE(entries.size(), 1);
        const QString entry = entries.front();
        QCOMPARE(desktopValue(entry, QStringLiteral("Name")), programTitle);
        QCOMPARE(desktopValue(entry, QStringLiteral("Name[zh_CN]")), programTitle);
        const std::optional<QString> exec = desktopValue(entry, QStringLiteral("Exec"));
        QVERIFY(exec.has_value());
        // Exec is joined to the package's /usr/bin/, so only a bare program name passes; a value
        // with arguments or a full path names no file there.
        QVERIFY(QFileInfo(packageRoot + QStringLiteral("/usr/bin/") + *exec).isExecutable());

        const std::optional<QString> icon = desktopValue(entry, QStringLiteral("Icon"));
        QVERIFY(icon.has_value());
        // The Icon value is a bare name, resolved as the scalable hicolor SVG of that name.
        const QString iconFile = packageRoot +
                                 QStringLiteral("/usr/share/icons/hicolor/scalable/apps/") + *icon +
                                 QStringLiteral(".svg");
        QVERIFY2(QFileInfo(iconFile).isFile(), qPrintable(iconFile));
        // isValid() is true only when the SVG parsed, so an empty or broken icon file fails here
        // despite existing.
        QVERIFY(QSvgRenderer(iconFile).isValid());
    }

    void metainfoLaunchesTheDesktopEntry() {
        const QStringList metainfos = filesUnder(
            packageRoot + QStringLiteral("/usr/share/metainfo"), QStringLiteral("*.metainfo.xml"));
        QCOMPARE(metainfos.size(), 1);
        const QString metainfo = metainfos.front();
        const QString id = xmlText(metainfo, QStringLiteral("id"));
        QVERIFY(!id.isEmpty());
        // The id must name its own file: an id "x" requires the file "x.metainfo.xml".
        QCOMPARE(QFileInfo(metainfo).fileName(), id + QStringLiteral(".metainfo.xml"));
        const QString launchable = xmlText(metainfo, QStringLiteral("launchable"));
        // An empty launchable yields the applications directory itself, which isFile() rejects.
        QVERIFY(QFileInfo(packageRoot + QStringLiteral("/usr/share/applications/") + launchable)
                    .isFile());
        QCOMPARE(xmlText(metainfo, QStringLiteral("name")), programTitle);
        QCOMPARE(xmlText(metainfo, QStringLiteral("binary")), programName);
    }

    void portableFolderHoldsProgramHelpAndEmptyArchive() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(installPortableFolder(folder.path()));
        QVERIFY(QFileInfo(folder.filePath(programName)).isExecutable());
        // An empty data path leaves findProgramFiles to judge the folder by itself, and the folder
        // must be judged portable.
        const ProgramFiles files = findProgramFiles(folder.path(), QString());
        QCOMPARE(files.layout, ProgramLayout::Portable);
        QVERIFY(QFileInfo(files.helpPath).isFile());
        const auto records = testing::readArchive(files.archivePath);
        QVERIFY(records.has_value());
        // A readable archive with no records; an unreadable one gives no value at all and fails
        // the line before.
        QVERIFY(records->empty());
    }

    void reinstallingKeepsThePortableArchive() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(installPortableFolder(folder.path()));
        const ProgramFiles files = findProgramFiles(folder.path(), QString());
        // Field values are in ArchiveRecord order, distinctive enough that only this record can
        // equal it later.
        const ArchiveRecord saved{"8÷2", "4", "√", "2024-05-06", "08:09:10", "4"};
        {
            // The store lives only inside the braces, so the archive is closed before the
            // reinstall touches the folder.
            std::optional<ArchiveStore> store = ArchiveStore::open(files.archivePath.toStdString());
            QVERIFY(store.has_value());
            QVERIFY(store->addRecord(saved));
        }
        QVERIFY(installPortableFolder(folder.path()));
        const auto records = testing::readArchive(files.archivePath);
        QVERIFY(records.has_value());
        QCOMPARE(records->size(), std::size_t{1});
        // The one record read after the second install must equal the saved one field for field.
        QVERIFY(records->front() == saved);
    }
};

QTEST_GUILESS_MAIN(InstalledLayoutTest)
#include "installed_layout_test.moc"
