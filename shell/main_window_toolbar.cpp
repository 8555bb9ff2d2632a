// The toolbar's commands, by entry index.
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

#include "archive/log_saving.h"
#include "shell/archive_messages.h"
#include "shell/desktop.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/result_pages.h"
#include "shell/toolbar_entries.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

// Each toolbar entry index maps to one action here; any index not listed falls to default and does
// nothing.
void MainWindow::onToolbarClicked(int index) {
    switch (index) {
        case entry_index::search:
            // While a run is going the date search is refused with a hint instead of opening the
            // selection window.
            if (isRunning()) {
                prompts_.inform(texts::finishRunFirst, texts::hintTitle);
            } else {
                openSelectionWindow(SelectionPage::DateSearch);
            }
            break;
        case entry_index::save:
            saveLog();
            break;
        case entry_index::mixedMode:
            // The bracket page opens only when the mixed-mode entry's state is not zero.
            if (entries_->state(entry_index::mixedMode) != 0) {
                openSelectionWindow(SelectionPage::Brackets);
            }
            break;
        case entry_index::correctWrongAnswers:
            // During a run the entry's checked state is taken off again, so correcting cannot be
            // switched on while questions are being asked; outside a run the click does nothing
            // more here.
            if (isRunning()) {
                entries_->removeState(entry_index::correctWrongAnswers, entry_state::checked);
                prompts_.inform(texts::finishRunFirst, texts::hintTitle);
            }
            break;
        case entry_index::deleteRow:
            deleteSelectedRow();
            break;
        case entry_index::clearTable:
            clearTable();
            break;
        case entry_index::clearArchive:
            clearArchive();
            break;
        case entry_index::help:
            openHelp();
            break;
        default:
            break;
    }
}

// The window is modal and lives on the stack until exec returns. A changed bracket percent is kept
// in bracketPercent_ for the next opening. A search request runs searchByDate on this same window,
// which the lambda captures by reference and which lasts as long as the connection.
void MainWindow::openSelectionWindow(SelectionPage page) {
    SelectionWindow selection(this, page, bracketPercent_);
    connect(&selection, &SelectionWindow::bracketPercentChanged, this,
            [this](int percent) { bracketPercent_ = percent; });
    connect(&selection, &SelectionWindow::searchRequested, this,
            [this, &selection] { searchByDate(selection); });
    selection.exec();
}

// Joins the program folder and a name with a forward slash: folder C:/app and name a.txt give
// C:/app/a.txt.
QString MainWindow::programFile(const QString& name) const {
    return services_.programFolder + QLatin1Char('/') + name;
}

void MainWindow::saveLog() {
    PracticeLogModel& practice = resultPages_->practiceGrid()->model();
    const SaveOutcome outcome =
        xiaoxi::saveLog(programFile(texts::archiveFileName).toStdString(), practice.log());
    // Called even when saving fails, because saving works on the log through its non-const log()
    // and may have changed save states in any row. On success the current cell is also cleared.
    practice.savedStatesChanged();
    if (outcome.status != SaveStatus::Saved) {
        prompts_.inform(saveMessage(outcome.status));
        return;
    }
    resultPages_->practiceGrid()->setCurrentIndex({});
}

void MainWindow::deleteSelectedRow() {
    LogGridView* practice = resultPages_->practiceGrid();
    const int row = practice->currentRow();
    // Row numbers count from 1, as deleteRow expects, so anything below 1 means no row is chosen.
    if (row < 1) {
        prompts_.inform(texts::chooseRowToDelete);
        return;
    }
    const int column = practice->currentIndex().column();
    practice->model().deleteRow(row);
    const int left = practice->model().log().dataRowCount();
    if (left == 0) {
        practice->setCurrentIndex({});
        return;
    }
    // The cursor stays in the same column, on the row that now has the deleted row's number, or on
    // the last row. Deleting row 5 of 5 leaves 4 rows, and min(5,4)-1 gives model row 3, the new
    // last row. Deleting row 2 of 5 gives model row 1, the former row 3.
    const QModelIndex stay = practice->model().index(std::min(row, left) - 1, column);
    practice->setCurrentIndex(stay);
}

void MainWindow::clearTable() {
    if (prompts_.confirm(texts::confirmClearTable)) {
        resultPages_->practiceGrid()->model().clear();
    }
}

void MainWindow::clearArchive() {
    if (!prompts_.confirm(texts::confirmClearArchive)) {
        return;
    }
    const ClearOutcome outcome =
        xiaoxi::clearArchive(programFile(texts::archiveFileName).toStdString());
    const QString message = clearMessage(outcome);
    // An empty message means there is nothing to report, and then no box is shown.
    if (!message.isEmpty()) {
        prompts_.inform(message);
    }
}

void MainWindow::openHelp() {
    const QString path = programFile(texts::helpFileName);
    // The desktop service opens the help only when it exists as a regular file.
    if (QFileInfo(path).isFile()) {
        services_.desktop.open(QUrl::fromLocalFile(path));
    } else {
        prompts_.inform(texts::helpMissing);
    }
}

}  // namespace xiaoxi
