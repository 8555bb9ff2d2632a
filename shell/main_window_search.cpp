// The search of the archive by date, run by the selection window's OK button:
// the matches go onto a new result page.
#include "archive/date_input.h"
#include "archive/date_search.h"
#include "shell/archive_messages.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

void MainWindow::searchByDate(SelectionWindow& selection) {
    if (selection.endText().isEmpty() || selection.startText().isEmpty()) {
        prompts_.inform(texts::chooseDates);
        return;
    }
    // The boxes leave only canonical dates or nothing; anything else is no date either.
    const auto end = parseDateInput(selection.endText().toStdString());
    const auto start = parseDateInput(selection.startText().toStdString());
    if (!end || !start) {
        prompts_.inform(texts::chooseDates);
        return;
    }
    SearchOutcome found =
        xiaoxi::searchByDate(programFile(texts::archiveFileName).toStdString(), *start, *end);
    if (found.status != SearchStatus::Found) {
        prompts_.inform(searchFailureMessage(found.status));
        return;
    }
    LogGridView* grid = addResultPage();
    grid->model().assign(std::move(found.rows));
    grid->setCurrentCell(1, Column::TypedAnswer);
    selection.accept();
}

}  // namespace xiaoxi
