/*
 * Decides where the archive and the help file live, and makes an installed program's empty
 * archive. findProgramFiles picks the portable layout when either file already sits beside the
 * executable, and the installed layout otherwise. prepareArchive then acts only on the installed
 * layout, so it expects a value that findProgramFiles produced.
 */
#include "shell/program_files.h"

#include <QDir>
#include <QFileInfo>

#include "archive/archive_schema.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

// The install rules put bin/ and share/ side by side.
QString installedHelpFile(const QDir& executableDir) {
    // For an executable folder /opt/x/bin this gives /opt/x/share/<programShareName>/<help file
    // name>; cleanPath folds the ".." away.
    return QDir::cleanPath(executableDir.filePath(
        QStringLiteral("../share/%1/%2").arg(programShareName, texts::helpFileName)));
}

bool holds(const QString& folder, const QString& fileName) {
    return QFileInfo::exists(QDir(folder).filePath(fileName));
}

}  // namespace

ProgramFiles findProgramFiles(const QString& executableFolder, const QString& userDataFolder) {
    const QDir executableDir(executableFolder);
    // One of the two files is enough, so a portable folder that lacks its help file still keeps
    // its archive beside the executable.
    if (holds(executableFolder, texts::archiveFileName) ||
        holds(executableFolder, texts::helpFileName)) {
        return {ProgramLayout::Portable, executableDir.filePath(texts::archiveFileName),
                executableDir.filePath(texts::helpFileName)};
    }
    return {ProgramLayout::Installed, QDir(userDataFolder).filePath(texts::archiveFileName),
            installedHelpFile(executableDir)};
}

ArchivePreparation prepareArchive(const ProgramFiles& files) {
    if (files.layout == ProgramLayout::Portable) {
        return ArchivePreparation::Ready;
    }
    if (!QDir().mkpath(QFileInfo(files.archivePath).absolutePath())) {
        return ArchivePreparation::Failed;
    }
    switch (createEmptyArchive(files.archivePath.toStdString())) {
        case CreateArchiveResult::Created:
            return ArchivePreparation::Made;
        case CreateArchiveResult::AlreadyExists:
            return ArchivePreparation::Ready;
        case CreateArchiveResult::Failed:
            break;
    }
    return ArchivePreparation::Failed;
}

}  // namespace xiaoxi
