/*
 * Builds the main window's controls, then creates the feature objects that carry out its commands
 * and wires them to those controls. Construction only builds and wires. initMainWindow must run
 * afterwards to check the version, style the window, seed the random source, make the practice
 * grid and its header, upgrade the archive and restore the saved settings. Toolbar clicks are
 * dispatched by entry index, and several of them refuse with a hint while a run is going. Closing
 * pauses any test and settles unsaved rows with the user; only once the window may close does it
 * end the test and store the settings.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>

#include "archive/notebook.h"
#include "archive/stored_settings.h"
#include "shell/accessible_roles.h"
#include "shell/archive_commands.h"
#include "shell/archive_upgrade.h"
#include "shell/correction.h"
#include "shell/decimals_spin_box.h"
#include "shell/enter_key_watch.h"
#include "shell/export_commands.h"
#include "shell/help_file.h"
#include "shell/live_label.h"
#include "shell/log_categories.h"
#include "shell/log_grid_view.h"
#include "shell/notebook_page.h"
#include "shell/practice_log_model.h"
#include "shell/practice_run.h"
#include "shell/prompts.h"
#include "shell/question_settings_window.h"
#include "shell/result_pages.h"
#include "shell/selection_commands.h"
#include "shell/settings_memory.h"
#include "shell/settings_reader.h"
#include "shell/statistics_page.h"
#include "shell/timed_test_window.h"
#include "shell/toolbar_entries.h"
#include "shell/ui_texts.h"
#include "shell/visual_style.h"
#include "shell/window_version_actions.h"
#include "shell/worksheet_window.h"

namespace xiaoxi {

namespace {

constexpr int gridLeft = 0;
constexpr int gridTop = 178;

}  // namespace

MainWindow::MainWindow(ShellServices services)
    : services_(std::move(services)), prompts_(services_.prompts) {
    installAccessibleRoles();
    buildDesign();
    // makeFeatures comes after buildDesign because the feature objects take the controls that
    // buildDesign creates.
    makeFeatures();
}

MainWindow::~MainWindow() = default;

void MainWindow::makeFeatures() {
    // The settings reader and the settings memory work on one shared set of controls, and the
    // memory also reads through the reader.
    const SettingsReader::Controls settingControls{minimumBoxes_, maximumBoxes_, operatorLists_,
                                                   decimalsBox_, entries_};
    settings_ = std::make_unique<SettingsReader>(settingControls);
    settingsMemory_ = std::make_unique<SettingsMemory>(settingControls, *settings_);
    const AnswerArea answer{questionLabel_, answerBox_, verdictLabel_};
    // The run's enable hook also stores the settings each time a run locks them, so the settings a
    // run started with are kept.
    practiceRun_ = std::make_unique<PracticeRun>(
        PracticeRun::Controls{answer, startButton_, entries_, resultPages_,
                              [this](bool enabled) {
                                  setSettingsEnabled(enabled);
                                  if (!enabled) {
                                      rememberSettings();
                                  }
                              },
                              testStatusLabel_},
        *settings_, random_, prompts_, services_.clock, services_.steadyClock,
        [this](const TimedTest& test, TestEnding end) { onTestFinished(test, end); });
    correction_ = std::make_unique<Correction>(answer, *resultPages_, *settings_);
    archiveCommands_ =
        std::make_unique<ArchiveCommands>(*resultPages_, prompts_, services_.archivePath);
    selectionCommands_ = std::make_unique<SelectionCommands>(
        this, *settings_, prompts_, services_.archivePath, [this] { return addResultPage(); });

    notebookPage_ = std::make_unique<NotebookPage>(
        pages_, *resultPages_, prompts_, services_.archivePath,
        NotebookPage::Hooks{[this](const QString& title) { return addResultPage(title); },
                            [this](std::vector<Question> questions) {
                                // A review asked for from the notebook is refused while a run is
                                // going, with the same hint the toolbar shows.
                                if (!refusedDuringRun()) {
                                    practiceRun_->startReview(std::move(questions));
                                }
                            }});
    exportCommands_ = std::make_unique<ExportCommands>(this, prompts_, services_.archivePath,
                                                       services_.chooseSaveFile);
    statisticsPage_ = std::make_unique<StatisticsPage>(
        *resultPages_, services_,
        StatisticsPage::Hooks{[this](const QString& title) { return addResultPage(title); }});

    connect(entries_, &ToolbarEntries::clicked, this, &MainWindow::onToolbarClicked);
    connect(startButton_, &QPushButton::clicked, this, [this] { practiceRun_->onStartClicked(); });
    // The watch becomes the answer box's child, so it lives exactly as long as the box does.
    connect(new EnterKeyWatch(answerBox_), &EnterKeyWatch::entered, this,
            &MainWindow::onAnswerEntered);
    connect(resultPages_, &ResultPages::gridDoubleClicked, this,
            [this](int entry) { correction_->onGridDoubleClicked(entry); });
}

void MainWindow::initMainWindow() {
    WindowVersionActions versionActions(prompts_, services_.desktop, *this, *toolbar_);
    // The version check gets the actions it may take on the window. When it sets
    // skipRemainingSteps, the rest of the start is skipped and no practice grid is made, which
    // closeEvent checks for.
    const VersionCheckOutcome checked = services_.versionCheck(versionActions);
    if (!checked.cause.empty()) {
        qCWarning(updateLog) << "version check:" << QString::fromStdString(checked.cause);
    }
    if (checked.skipRemainingSteps) {
        return;
    }
    applyFlatStyle();
    random_.seedRandom();
    checkAllOperators();
    makePracticeGrid();
    setupHeader();
    // The upgrade's answer decides whether settings are stored at all; while it is false,
    // restoreSettings and rememberSettings do nothing.
    settingsRemembered_ = upgradeArchiveAtStart(this, services_.archivePath);
    restoreSettings();
}

void MainWindow::restoreSettings() {
    if (!settingsRemembered_) {
        return;
    }
    const StoredSettingsOutcome stored = readStoredSettings(services_.archivePath.toStdString());
    // When the read fails, the controls keep their built state, with every operator checked by
    // checkAllOperators.
    if (stored.status != StoredSettingsStatus::Done) {
        qCWarning(archiveLog) << "settings not restored:" << QString::fromStdString(stored.cause);
        return;
    }
    settingsMemory_->restore(stored.values);
}

void MainWindow::rememberSettings() {
    if (!settingsRemembered_) {
        return;
    }
    const StoredSettingsOutcome stored =
        storeSettings(services_.archivePath.toStdString(), settingsMemory_->capture());
    if (stored.status != StoredSettingsStatus::Done) {
        qCWarning(archiveLog) << "settings not remembered:" << QString::fromStdString(stored.cause);
    }
}

void MainWindow::checkAllOperators() {
    // item(i) is used without a check, so every list must already hold operatorCount items.
    for (int i = 0; i < operatorCount; ++i) {
        for (QListWidget* list : operatorLists_) {
            list->item(i)->setCheckState(Qt::Checked);
        }
    }
}

void MainWindow::makePracticeGrid() {
    const int entry = resultPages_->appendGrid();
    LogGridView* practice = resultPages_->grid(entry);
    practice->move(gridLeft, gridTop);
    resultPages_->showGrid(entry);
    // Delete removes the selected row while the grid has the focus, as the entry does.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, practice, nullptr, nullptr,
                                    Qt::WidgetWithChildrenShortcut);
    // The shortcut triggers the toolbar's own delete action, so the key and the entry run the same
    // command.
    connect(deleteKey, &QShortcut::activated, entries_->action(entry_index::deleteRow),
            &QAction::trigger);
}

void MainWindow::setupHeader() {
    // Goes over every grid each time, so a new page's grid gets the same header and position as
    // the earlier ones.
    for (int entry = 1; entry <= resultPages_->gridCount(); ++entry) {
        LogGridView* grid = resultPages_->grid(entry);
        grid->showHeader();
        grid->move(gridLeft, gridTop);
    }
}

void MainWindow::setSettingsEnabled(bool enabled) {
    for (int range = 0; range < rangeCount; ++range) {
        minimumBoxes_[range]->setEnabled(enabled);
        maximumBoxes_[range]->setEnabled(enabled);
    }
    for (QListWidget* list : operatorLists_) {
        list->setEnabled(enabled);
    }
}

LogGridView* MainWindow::addResultPage() {
    // The title is the search prefix followed by the page count before the page is added: with
    // three pages, the new one is titled with the prefix and 3.
    return addResultPage(texts::searchPagePrefix + QString::number(resultPages_->pageCount()));
}

LogGridView* MainWindow::addResultPage(const QString& title) {
    // The new page's index equals the count before adding, since page indexes count from 0.
    const int page = resultPages_->pageCount();
    resultPages_->addPage(title);
    resultPages_->setCurrentPage(page);
    const int entry = resultPages_->appendGrid();
    setupHeader();
    layoutGrids();
    // Hidden, the covered grids take no Tab and no arrow keys out of sight.
    resultPages_->hideAllGrids();
    resultPages_->showGrid(entry);
    resultPages_->setPageEntriesEnabled(false);
    return resultPages_->grid(entry);
}

void MainWindow::onToolbarClicked(int index) {
    if (switchRefusedDuringTest(index)) {
        return;
    }
    switch (index) {
        case entry_index::search:
            if (!refusedDuringRun()) {
                selectionCommands_->open(SelectionPage::DateSearch);
            }
            break;
        case entry_index::save:
            archiveCommands_->saveLog();
            break;
        case entry_index::mixedMode:
            // The bracket choice opens only when the click leaves the mixed-mode entry in a
            // non-zero state.
            if (entries_->state(entry_index::mixedMode) != 0) {
                selectionCommands_->open(SelectionPage::Brackets);
            }
            break;
        case entry_index::correctWrongAnswers:
            // During a run the switch is unchecked again and the hint is shown, so correction
            // cannot be switched on in the middle of a run.
            if (practiceRun_->isRunning()) {
                entries_->removeState(entry_index::correctWrongAnswers, entry_state::checked);
                refusedDuringRun();
            }
            break;
        case entry_index::deleteRow:
            archiveCommands_->deleteSelectedRow();
            break;
        case entry_index::clearTable:
            archiveCommands_->clearTable();
            break;
        case entry_index::clearArchive:
            archiveCommands_->clearArchive();
            break;
        case entry_index::help:
            openHelpFile(services_.helpPath, services_.desktop, prompts_);
            break;
        case entry_index::notebook:
            notebookPage_->open();
            break;
        case entry_index::timedTest:
            startTimedTest();
            break;
        case entry_index::statistics:
            if (!refusedDuringRun()) {
                statisticsPage_->open();
            }
            break;
        case entry_index::questionSettings:
            openQuestionSettings();
            break;
        case entry_index::worksheet:
            openWorksheet();
            break;
        // An export holds the archive while it runs; a test ending meanwhile
        // could not save its result.
        case entry_index::exportGrid:
            if (!refusedDuringRun()) {
                exportShownGrid();
            }
            break;
        case entry_index::exportArchive:
            if (!refusedDuringRun()) {
                exportCommands_->exportArchive();
            }
            break;
        default:
            break;
    }
}

bool MainWindow::refusedDuringRun() {
    if (!practiceRun_->isRunning()) {
        return false;
    }
    prompts_.inform(texts::finishRunFirst, texts::hintTitle);
    return true;
}

// A test is kept and compared under the settings it started with, so the
// switches that change its questions stay as they were until it ends.
bool MainWindow::switchRefusedDuringTest(int index) {
    const bool namedByTest = index == entry_index::positiveOnly ||
                             index == entry_index::integerOnly || index == entry_index::mixedMode ||
                             index == entry_index::fillInBlank;
    if (!namedByTest || !practiceRun_->isTesting()) {
        return false;
    }
    // isChecked reads the state after the click, so a switch the click just checked is unchecked
    // again, and the reverse.
    if (entries_->isChecked(index)) {
        entries_->removeState(index, entry_state::checked);
    } else {
        entries_->addState(index, entry_state::checked);
    }
    prompts_.inform(texts::finishRunFirst, texts::hintTitle);
    return true;
}

void MainWindow::startTimedTest() {
    if (refusedDuringRun()) {
        return;
    }
    if (const std::optional<TestPlan> plan = TimedTestWindow::ask(this)) {
        practiceRun_->startTest(*plan);
        // The decimals box stays locked only if a test actually started; onTestFinished unlocks it
        // again.
        decimalsBox_->setEnabled(!practiceRun_->isTesting());
    }
}

void MainWindow::openQuestionSettings() {
    if (refusedDuringRun()) {
        return;
    }
    const std::optional<QuestionSettingsWindow::Choice> chosen =
        QuestionSettingsWindow::ask(this, settings_->questionRules());
    if (!chosen) {
        return;
    }
    // A preset is applied through the settings memory; without one, only the chosen question rules
    // change.
    if (chosen->preset != nullptr) {
        settingsMemory_->applyPreset(*chosen->preset);
    } else {
        settings_->setQuestionRules(chosen->rules);
    }
}

void MainWindow::openWorksheet() {
    if (refusedDuringRun()) {
        return;
    }
    NotebookOutcome notebook = buildNotebook(services_.archivePath.toStdString(),
                                             resultPages_->practiceGrid()->model().log());
    // A notebook that failed to build still lets the worksheet open with the entries the outcome
    // holds; only the cause is logged.
    if (notebook.status != NotebookStatus::Built) {
        qCWarning(archiveLog) << "notebook not read for a worksheet:"
                              << QString::fromStdString(notebook.cause);
    }
    WorksheetWindow window(
        this, {*settings_, random_, std::move(notebook.entries)}, prompts_,
        refusingArchive(services_.chooseSaveFile, services_.archivePath, prompts_));
    window.exec();
}

void MainWindow::exportShownGrid() {
    const int page = resultPages_->currentPage();
    // Pages count from 0 and grid entries from 1, so page 0 shows grid entry 1.
    const PracticeLog& log = resultPages_->grid(page + 1)->model().log();
    if (log.dataRowCount() == 0) {
        prompts_.inform(texts::nothingToExport, texts::hintTitle);
        return;
    }
    exportCommands_->exportGrid(log, pages_->tabText(page));
}

void MainWindow::onTestFinished(const TimedTest& test, TestEnding end) {
    decimalsBox_->setEnabled(true);
    // The summary is shown in every case; a failed save adds a note, and a new record adds the
    // new-record line.
    QString message = test.summary();
    const TestSaveOutcome saved =
        saveTestResult(services_.archivePath.toStdString(), test.result(end));
    if (saved.status != TestResultStatus::Done) {
        qCWarning(archiveLog) << "test result not saved:" << QString::fromStdString(saved.cause);
        message += QLatin1Char('\n') + texts::testResultNotSaved;
    } else if (saved.newRecord) {
        message += QLatin1Char('\n') + texts::newRecord;
    }
    prompts_.inform(message);
}

void MainWindow::onAnswerEntered() {
    // Enter regrades the picked row only with correction on and no run going; in every other case
    // it goes to the run.
    if (settings_->isOn(Switch::CorrectWrongAnswers) && !practiceRun_->isRunning()) {
        correction_->regradePickedRow();
    } else {
        practiceRun_->onAnswerEntered();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Before the creation steps there is no practice grid, and so nothing to
    // save and no settings the learner chose.
    if (resultPages_->gridCount() == 0) {
        event->accept();
        return;
    }
    // A test's clock does not run on while the learner answers the question
    // below; a test cut short by the close keeps its result.
    practiceRun_->pauseTest();
    // If the user cancels the save question or the save fails, the window stays open and the
    // paused test resumes.
    if (!unsavedRowsSettled()) {
        practiceRun_->resumeTest();
        event->ignore();
        return;
    }
    // The test is ended only after the rows are settled, so a cancelled close leaves it running.
    practiceRun_->endTest();
    rememberSettings();
    event->accept();
}

bool MainWindow::unsavedRowsSettled() {
    if (!archiveCommands_->hasUnsavedRows()) {
        return true;
    }
    switch (prompts_.askToSave(texts::askToSaveOnClose)) {
        case SaveChoice::Save:
            // Closing goes on only if saveLog reports success.
            return archiveCommands_->saveLog();
        case SaveChoice::DontSave:
            return true;
        case SaveChoice::Cancel:
            return false;
    }
    // Reached only for a choice outside the three cases; it keeps the window open.
    return false;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base class handles the event first, then the controls are laid out for the new size.
    layoutMainWindow();
}

}  // namespace xiaoxi
