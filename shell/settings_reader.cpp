// The main window read as the engine's settings: each value comes straight
// from its control when the engine asks for it.
#include <QLineEdit>
#include <QListWidget>

#include "shell/decimals_spin_box.h"
#include "shell/main_window.h"
#include "shell/toolbar_entries.h"

namespace xiaoxi {

namespace {

int switchEntry(Switch which) {
    switch (which) {
        case Switch::PositiveOnly:
            return entry_index::positiveOnly;
        case Switch::IntegerOnly:
            return entry_index::integerOnly;
        case Switch::ShowCorrectAnswer:
            return entry_index::showCorrectAnswer;
        case Switch::MixedMode:
            return entry_index::mixedMode;
        case Switch::FillInBlank:
            return entry_index::fillInBlank;
        case Switch::CorrectWrongAnswers:
            return entry_index::correctWrongAnswers;
    }
    return entry_index::positiveOnly;
}

}  // namespace

std::string MainWindow::minimumText(int range) const {
    return minimumBoxes_[range - 1]->text().toStdString();
}

std::string MainWindow::maximumText(int range) const {
    return maximumBoxes_[range - 1]->text().toStdString();
}

bool MainWindow::isOperatorChecked(int set, int operatorIndex) const {
    return operatorLists_[set - 1]->item(operatorIndex)->checkState() == Qt::Checked;
}

std::string MainWindow::decimalPlacesText() const {
    return decimalsBox_->text().toStdString();
}

bool MainWindow::isOn(Switch which) const {
    return entries_->isOn(switchEntry(which));
}

}  // namespace xiaoxi
