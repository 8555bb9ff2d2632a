// The designed controls read as the engine's settings: each value comes
// straight from its control when the engine asks for it. A switch holds while
// its entry is checked, whether or not the entry can be clicked at the moment:
// what the learner sees checked is what holds.
#pragma once

#include <array>
#include <utility>

#include "engine/exercise_settings.h"

class QLineEdit;
class QListWidget;

namespace xiaoxi {

class DecimalsSpinBox;
class ToolbarEntries;

class SettingsReader : public ExerciseSettings {
public:
    struct Controls {
        std::array<QLineEdit*, rangeCount> minimumBoxes{};
        std::array<QLineEdit*, rangeCount> maximumBoxes{};
        std::array<QListWidget*, operatorSetCount> operatorLists{};
        DecimalsSpinBox* decimalsBox = nullptr;
        ToolbarEntries* entries = nullptr;
    };

    explicit SettingsReader(Controls controls) : controls_(controls) {}

    std::string minimumText(int range) const override;
    std::string maximumText(int range) const override;
    bool isOperatorChecked(int set, int operatorIndex) const override;
    std::string decimalPlacesText() const override;
    bool isOn(Switch which) const override;

    // Set on the selection window's slider; kept for the life of the program.
    int bracketPercent() const override { return bracketPercent_; }
    void setBracketPercent(int percent) { bracketPercent_ = percent; }

    // Set in the window 出题设置; kept for the life of the program.
    QuestionRules questionRules() const override { return questionRules_; }
    void setQuestionRules(QuestionRules rules) { questionRules_ = std::move(rules); }

private:
    Controls controls_;
    int bracketPercent_ = 0;
    QuestionRules questionRules_;
};

}  // namespace xiaoxi
