// The main window. It is the shell's top: it owns the designed controls
// (main_window_design.cpp), reads them as the engine's settings
// (settings_reader.cpp), runs a practice run (main_window_practice.cpp) and
// keeps its controls in proportion (main_window_layout.cpp). Logic that needs
// no window lives below, in engine/ and archive/.
#pragma once

#include <QWidget>

#include "engine/answer_cipher.h"
#include "engine/exercise_settings.h"
#include "engine/question.h"
#include "engine/question_maker.h"
#include "engine/random_generator.h"
#include "shell/selection_window.h"
#include "shell/shell_services.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace xiaoxi {

class DecimalsSpinBox;
class LogGridView;
class Prompts;
class ResultPages;
class ToolbarEntries;

class MainWindow : public QWidget, public ExerciseSettings {
    Q_OBJECT

public:
    explicit MainWindow(ShellServices services);
    ~MainWindow() override;

    // The creation steps, run once before the window is first shown.
    void initMainWindow();

    // A new result page titled "查找" and its number, shown on top; returns its grid.
    LogGridView* addResultPage();

    // The proportional layout; runs on every size change.
    void layoutMainWindow();
    void layoutGrids();

    // The settings as the controls hold them at this moment.
    std::string minimumText(int range) const override;
    std::string maximumText(int range) const override;
    bool isOperatorChecked(int set, int operatorIndex) const override;
    std::string decimalPlacesText() const override;
    bool isOn(Switch which) const override;
    int bracketPercent() const override { return bracketPercent_; }

    ToolbarEntries& toolbarEntries() { return *entries_; }
    ResultPages& resultPages() { return *resultPages_; }
    RandomGenerator& random() { return random_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDesign();
    void buildToolbar();
    void buildAnswerArea();
    void buildStartArea();
    void buildSettingsArea();
    void buildPages();

    void checkAllOperators();
    void makePracticeGrid();
    void setupHeader();

    void onToolbarClicked(int index);
    void openSelectionWindow(SelectionPage page);
    void searchByDate(SelectionWindow& selection);
    void saveLog();
    void deleteSelectedRow();
    void clearTable();
    void clearArchive();
    void openHelp();
    QString programFile(const QString& name) const;

    void onGridDoubleClicked(int entry);
    void regradeRow();

    void onStartClicked();
    void startRun();
    void stopRun();
    void setSettingsEnabled(bool enabled);
    bool makeQuestion(bool allowBlank);
    void onAnswerEntered();
    void showVerdict();
    bool isRunning() const;

    ShellServices services_;
    Prompts& prompts_;
    RandomGenerator random_;
    QuestionMaker questionMaker_;
    AnswerCipher cipher_;
    Question question_;
    bool resultShown_ = false;
    bool enterPressedInAnswerBox_ = false;
    // The practice-log row picked for correction; 0 until a row is picked.
    int pickedRow_ = 0;
    int bracketPercent_ = 0;

    QToolBar* toolbar_ = nullptr;
    ToolbarEntries* entries_ = nullptr;

    QGroupBox* answerArea_ = nullptr;
    QLabel* questionLabel_ = nullptr;
    QLabel* equalsLabel_ = nullptr;
    QLineEdit* answerBox_ = nullptr;
    QLabel* roundingLabel_ = nullptr;
    DecimalsSpinBox* decimalsBox_ = nullptr;

    QGroupBox* startArea_ = nullptr;
    QLabel* verdictLabel_ = nullptr;
    QPushButton* startButton_ = nullptr;

    QGroupBox* settingsArea_ = nullptr;
    QLabel* minimumLabel_ = nullptr;
    QLabel* maximumLabel_ = nullptr;
    QLineEdit* minimumBoxes_[rangeCount] = {};
    QLineEdit* maximumBoxes_[rangeCount] = {};
    QListWidget* operatorLists_[operatorSetCount] = {};

    QTabWidget* pages_ = nullptr;
    LogGridView* templateGrid_ = nullptr;
    ResultPages* resultPages_ = nullptr;
};

}  // namespace xiaoxi
