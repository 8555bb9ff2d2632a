// The main window. It owns the designed controls (main_window_design.cpp),
// keeps them in proportion (main_window_layout.cpp) and wires them to the
// features, each a class of its own: the settings reader, the practice run,
// the correction of logged answers, the archive commands, the selection
// window's commands (search by date, brackets), the notebook, the
// statistics page, worksheets, export and the settings remembered in the
// archive. Logic that needs no window lives
// below, in engine/ and archive/.
#pragma once

#include <QList>
#include <QWidget>

#include <array>
#include <memory>

#include "engine/exercise_settings.h"
#include "engine/random_generator.h"
#include "shell/shell_services.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace xiaoxi {

class ArchiveCommands;
class TimedTest;
enum class TestEnding;
class Correction;
class ExportCommands;
class DecimalsSpinBox;
class LiveLabel;
class LogGridView;
class NotebookPage;
class PracticeRun;
class Prompts;
class ResultPages;
class SelectionCommands;
class SettingsMemory;
class SettingsReader;
class StatisticsPage;
class ToolbarEntries;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(ShellServices services);
    ~MainWindow() override;

    // The creation steps, run once before the window is first shown.
    void initMainWindow();

    // A new result page titled "查找" and its number, shown on top; returns its grid.
    LogGridView* addResultPage();
    LogGridView* addResultPage(const QString& title);

    // The proportional layout; runs on every size change.
    void layoutMainWindow();
    void layoutGrids();

    ToolbarEntries& toolbarEntries() { return *entries_; }
    ResultPages& resultPages() { return *resultPages_; }
    const SettingsReader& settings() const { return *settings_; }
    RandomGenerator& random() { return random_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Answers not yet saved are offered for saving before the window goes.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildDesign();
    void buildToolbar();
    void buildAnswerArea();
    void buildStartArea();
    void buildSettingsArea();
    void buildPages();
    void setTabOrderOfDesign();
    // The toolbar widgets that press an entry, in the order of the entries.
    QList<QWidget*> entryButtons() const;
    void makeFeatures();

    void checkAllOperators();
    void makePracticeGrid();
    void setupHeader();
    void setSettingsEnabled(bool enabled);

    void onToolbarClicked(int index);
    // While a run goes on: says "请先结束答题" and gives true.
    bool refusedDuringRun();
    // True when a timed test keeps the switch index as it was, and the learner was told.
    bool switchRefusedDuringTest(int index);
    // Before a close: the unsaved rows saved or let go as the learner chose;
    // false when the close must not go on (cancelled, or the save failed).
    bool unsavedRowsSettled();
    void startTimedTest();
    void openQuestionSettings();
    void openWorksheet();
    // The grid of the page shown, as a CSV file.
    void exportShownGrid();
    // The settings kept in the archive: put back at start-up, written when a
    // run starts and when the window closes, unless the archive was missing
    // at start-up or its upgrade was declined. A failure is logged, never shown.
    void restoreSettings();
    void rememberSettings();
    void onTestFinished(const TimedTest& test, TestEnding end);
    void onAnswerEntered();

    ShellServices services_;
    Prompts& prompts_;
    RandomGenerator random_;

    QToolBar* toolbar_ = nullptr;
    ToolbarEntries* entries_ = nullptr;

    QGroupBox* answerArea_ = nullptr;
    LiveLabel* questionLabel_ = nullptr;
    QLabel* equalsLabel_ = nullptr;
    QLineEdit* answerBox_ = nullptr;
    QLabel* roundingLabel_ = nullptr;
    QLabel* testStatusLabel_ = nullptr;
    DecimalsSpinBox* decimalsBox_ = nullptr;

    QGroupBox* startArea_ = nullptr;
    LiveLabel* verdictLabel_ = nullptr;
    QPushButton* startButton_ = nullptr;

    QGroupBox* settingsArea_ = nullptr;
    QLabel* minimumLabel_ = nullptr;
    QLabel* maximumLabel_ = nullptr;
    std::array<QLineEdit*, rangeCount> minimumBoxes_{};
    std::array<QLineEdit*, rangeCount> maximumBoxes_{};
    std::array<QListWidget*, operatorSetCount> operatorLists_{};

    QTabWidget* pages_ = nullptr;
    LogGridView* templateGrid_ = nullptr;
    ResultPages* resultPages_ = nullptr;

    std::unique_ptr<SettingsReader> settings_;
    std::unique_ptr<SettingsMemory> settingsMemory_;
    bool settingsRemembered_ = false;
    std::unique_ptr<PracticeRun> practiceRun_;
    std::unique_ptr<Correction> correction_;
    std::unique_ptr<ArchiveCommands> archiveCommands_;
    std::unique_ptr<SelectionCommands> selectionCommands_;
    std::unique_ptr<NotebookPage> notebookPage_;
    std::unique_ptr<StatisticsPage> statisticsPage_;
    std::unique_ptr<ExportCommands> exportCommands_;
};

}  // namespace xiaoxi
