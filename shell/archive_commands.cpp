/*
 * Carries out the toolbar's log and archive commands. Each command works on the PracticeLogModel
 * behind the practice grid of ResultPages, and asks or tells the user through Prompts. Saving and
 * clearing the archive pass archivePath_ to the archive functions and log any failure under
 * archiveLog. Deleting a row and clearing the table change only the model.
 */
#include "shell/archive_commands.h"

#include <algorithm>

#include "archive/log_saving.h"
#include "shell/archive_messages.h"
#include "shell/log_categories.h"
#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/result_pages.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

bool ArchiveCommands::saveLog() {
    LogGridView* practiceGrid = pages_.practiceGrid();
    PracticeLogModel& practice = practiceGrid->model();
    // The qualified name calls the free archive function, not this member.
    const SaveOutcome outcome = xiaoxi::saveLog(archivePath_.toStdString(), practice.log());
    // This runs before the status is checked, so the save states are refreshed whether or not the
    // save succeeded.
    practice.savedStatesChanged();
    if (outcome.status != SaveStatus::Saved) {
        qCWarning(archiveLog) << "save failed:" << QString::fromStdString(outcome.cause);
        prompts_.inform(saveMessage(outcome.status));
        return false;
    }
    practiceGrid->setCurrentIndex({});
    return true;
}

bool ArchiveCommands::hasUnsavedRows() const {
    const PracticeLog& log = pages_.practiceGrid()->model().log();
    // Data rows are numbered from 1. A row counts as unsaved when its save-state column holds the
    // new-row or the changed marker.
    for (int number = 1; number <= log.dataRowCount(); ++number) {
        const std::string& state = log.row(number)[Column::SaveState];
        if (state == save_state::newRow || state == save_state::changed) {
            return true;
        }
    }
    return false;
}

void ArchiveCommands::clearArchive() {
    if (!prompts_.confirm(texts::confirmClearArchive)) {
        return;
    }
    std::string cause;
    const ClearOutcome outcome = xiaoxi::clearArchive(archivePath_.toStdString(), &cause);
    // Only a failure is logged, with its cause; the user is told the outcome either way.
    if (outcome != ClearOutcome::Cleared) {
        qCWarning(archiveLog) << "clear failed:" << QString::fromStdString(cause);
    }
    prompts_.inform(clearMessage(outcome));
}

void ArchiveCommands::deleteSelectedRow() {
    LogGridView* practiceGrid = pages_.practiceGrid();
    const int row = practiceGrid->currentRow();
    // currentRow counts data rows from 1, as the model index below shows by subtracting one;
    // anything below 1 means no data row is chosen.
    if (row < 1) {
        prompts_.inform(texts::chooseRowToDelete);
        return;
    }
    const int column = practiceGrid->currentIndex().column();
    practiceGrid->model().deleteRow(row);
    const int left = practiceGrid->model().log().dataRowCount();
    if (left == 0) {
        practiceGrid->setCurrentIndex({});
        return;
    }
    // The selection stays in the same column, on the row that moved up into the gap, or on the
    // last row. Example: deleting row 5 of 5 leaves 4 rows, and min(5, 4) - 1 selects model row 3.
    practiceGrid->setCurrentIndex(practiceGrid->model().index(std::min(row, left) - 1, column));
}

void ArchiveCommands::clearTable() {
    if (prompts_.confirm(texts::confirmClearTable)) {
        pages_.practiceGrid()->model().clear();
    }
}

}  // namespace xiaoxi
