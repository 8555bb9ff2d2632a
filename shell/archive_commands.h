// The toolbar's commands on the practice log and the archive file: save the
// log, clear the archive, delete the selected row, clear the table.
#pragma once

#include <QString>

namespace xiaoxi {

class Prompts;
class ResultPages;

class ArchiveCommands {
public:
    ArchiveCommands(ResultPages& pages, Prompts& prompts, QString archivePath)
        : pages_(pages), prompts_(prompts), archivePath_(std::move(archivePath)) {}

    // True when the log was saved (or held nothing to save).
    bool saveLog();
    // Rows new since the last save or changed after it.
    bool hasUnsavedRows() const;
    void clearArchive();
    void deleteSelectedRow();
    void clearTable();

private:
    ResultPages& pages_;
    Prompts& prompts_;
    QString archivePath_;
};

}  // namespace xiaoxi
