// Export (导出) of the shown grid and of the whole archive as CSV files:
// asks for the file, has the archive layer write it (archive/csv_export.h)
// and tells the user how it went. The archive export shows its progress, can
// be cancelled, and keeps the window responsive while it runs.
#pragma once

#include <QString>

#include "archive/practice_log.h"
#include "shell/shell_services.h"

class QWidget;

namespace xiaoxi {

class Prompts;
struct ExportOutcome;

class ExportCommands {
public:
    // chooseFile asks for the file to write, titled 导出, for files
    // "CSV 文件 (*.csv)". The archive at archivePath is what exportArchive
    // reads, and is never replaced by an export.
    ExportCommands(QWidget* parent, Prompts& prompts, QString archivePath,
                   SaveFileChooser chooseFile);

    // The grid's rows as shown, top first; the page's title names the file offered.
    void exportGrid(const PracticeLog& log, const QString& pageTitle);

    // Every record of the archive, in the order of their numbers.
    void exportArchive();

private:
    // The file the user chose, or empty; the next choice starts in its folder.
    QString chooseTarget(const QString& suggestedName);
    // Logs a failure's cause and tells the user of anything but a cancel.
    void report(const ExportOutcome& outcome, const QString& target);

    QWidget* parent_;
    Prompts& prompts_;
    QString archivePath_;
    SaveFileChooser chooseFile_;
    QString lastFolder_;
};

}  // namespace xiaoxi
