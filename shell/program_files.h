// Where the program finds its archive and its help file. The portable program
// folder keeps both beside the executable; an installed program cannot write
// beside itself, so it keeps the archive in the user's data folder and reads
// the help file from its share folder.
#pragma once

#include <QString>

namespace xiaoxi {

// The folder below the installation's share folder that holds the help file;
// the package's install rules use the same name.
inline const QString programShareName = QStringLiteral("xiaoxi-math");

enum class ProgramLayout { Portable, Installed };

struct ProgramFiles {
    ProgramLayout layout;
    QString archivePath;
    QString helpPath;
};

// A folder holding the archive or the help file beside the executable is the
// portable program folder; any other executable is an installed one.
ProgramFiles findProgramFiles(const QString& executableFolder, const QString& userDataFolder);

enum class ArchivePreparation { Ready, Made, Failed };

// Makes the installed program's empty archive, with its folder, when there is
// none yet. An existing file is never touched, and the portable folder is left
// as the build made it.
ArchivePreparation prepareArchive(const ProgramFiles& files);

}  // namespace xiaoxi
