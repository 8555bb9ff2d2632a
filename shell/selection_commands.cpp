/*
 * Runs the selection window and carries out its date search. open builds the window on the stack
 * and wires its two signals: every slider change is written straight to the settings, and the 确定
 * button runs searchByDate. On missing or unreadable dates, or on a failed search, searchByDate
 * shows a message and leaves the window open. On success it fills a new result page's grid and
 * accepts the window.
 */
#include "shell/selection_commands.h"

#include "archive/date_input.h"
#include "archive/date_search.h"
#include "shell/archive_messages.h"
#include "shell/log_categories.h"
#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/settings_reader.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

SelectionCommands::SelectionCommands(QWidget* parent, SettingsReader& settings, Prompts& prompts,
                                     QString archivePath,
                                     std::function<LogGridView*()> addResultPage)
    : parent_(parent),
      settings_(settings),
      prompts_(prompts),
      archivePath_(std::move(archivePath)),
      addResultPage_(std::move(addResultPage)) {}

void SelectionCommands::open(SelectionPage page) {
    SelectionWindow selection(parent_, page, settings_.bracketPercent());
    // The selection window is the context of both connections, so they end when it is destroyed at
    // the end of open.
    QObject::connect(&selection, &SelectionWindow::bracketPercentChanged, &selection,
                     [this](int percent) { settings_.setBracketPercent(percent); });
    QObject::connect(&selection, &SelectionWindow::searchRequested, &selection,
                     [this, &selection] { searchByDate(selection); });
    selection.exec();
}

void SelectionCommands::searchByDate(SelectionWindow& selection) {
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
    // The qualified name calls the archive's free search function, not this member.
    SearchOutcome found = xiaoxi::searchByDate(archivePath_.toStdString(), *start, *end);
    if (found.status != SearchStatus::Found) {
        // Only a non-empty cause is logged; the user sees the status's message either way.
        if (!found.cause.empty()) {
            qCWarning(archiveLog) << "search failed:" << QString::fromStdString(found.cause);
        }
        prompts_.inform(searchFailureMessage(found.status));
        return;
    }
    LogGridView* grid = addResultPage_();
    grid->model().assign(std::move(found.rows));
    // The new grid's cursor starts on row 1 in the typed-answer column.
    grid->setCurrentCell(1, Column::TypedAnswer);
    selection.accept();
}

}  // namespace xiaoxi
