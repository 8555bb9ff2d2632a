// The main window. It is the shell's top: it owns the designed controls
// (built in main_window_design.cpp), reads them for the engine and shows the
// engine's results. Logic that needs no window lives below, in engine/,
// archive/ and update/.
#pragma once

#include <QWidget>

#include "engine/exercise_settings.h"
#include "engine/random_generator.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;

namespace xiaoxi {

class DecimalsSpinBox;
class Prompts;
class ToolbarEntries;

class MainWindow : public QWidget, public ExerciseSettings {
    Q_OBJECT

public:
    explicit MainWindow(Prompts& prompts);
    ~MainWindow() override;

    // The creation steps, run once before the window is first shown.
    void initMainWindow();

    // The settings as the controls hold them at this moment.
    std::string minimumText(int range) const override;
    std::string maximumText(int range) const override;
    bool isOperatorChecked(int set, int operatorIndex) const override;
    std::string decimalPlacesText() const override;
    bool isOn(Switch which) const override;
    int bracketPercent() const override { return bracketPercent_; }

    ToolbarEntries& toolbarEntries() { return *entries_; }
    RandomGenerator& random() { return random_; }

private:
    void buildDesign();
    void buildToolbar();
    void buildAnswerArea();
    void buildStartArea();
    void buildSettingsArea();
    void buildPages();

    void checkAllOperators();

    Prompts& prompts_;
    RandomGenerator random_;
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
    QLineEdit* minimumBoxes_[3] = {};
    QLineEdit* maximumBoxes_[3] = {};
    QListWidget* operatorLists_[2] = {};

    QTabWidget* pages_ = nullptr;
    QTableView* templateGrid_ = nullptr;
};

}  // namespace xiaoxi
