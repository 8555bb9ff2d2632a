/*
 * Answers the engine's ExerciseSettings by reading the designed controls at the moment each value
 * is asked for, so nothing is copied or cached here. Ranges and operator sets are numbered from 1
 * by the engine and indexed from 0 in the control arrays.
 */
#include "shell/settings_reader.h"

#include <QLineEdit>
#include <QListWidget>

#include "shell/decimals_spin_box.h"
#include "shell/toolbar_entries.h"

namespace xiaoxi {

namespace {

// Maps each engine Switch to its toolbar entry index. The final return is reached only for a value
// outside the listed enumerators, and then answers with the positive-only entry.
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

std::string SettingsReader::minimumText(int range) const {
    // Ranges count from 1, so range 1 reads minimumBoxes[0]. Callers pass 1 to rangeCount.
    return controls_.minimumBoxes[range - 1]->text().toStdString();
}

std::string SettingsReader::maximumText(int range) const {
    return controls_.maximumBoxes[range - 1]->text().toStdString();
}

// set counts from 1 and operatorIndex from 0: set 2 with operatorIndex 0 reads the first item of
// operatorLists[1].
bool SettingsReader::isOperatorChecked(int set, int operatorIndex) const {
    return controls_.operatorLists[set - 1]->item(operatorIndex)->checkState() == Qt::Checked;
}

std::string SettingsReader::decimalPlacesText() const {
    return controls_.decimalsBox->text().toStdString();
}

// Only the checked state counts, not whether the entry is enabled.
bool SettingsReader::isOn(Switch which) const {
    return controls_.entries->isChecked(switchEntry(which));
}

}  // namespace xiaoxi
