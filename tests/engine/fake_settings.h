// Settings held in plain fields, standing in for the window's controls.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/exercise_settings.h"
#include "engine/grade_presets.h"

namespace xiaoxi::testing {

// Each accessor takes 1-based range and set numbers and subtracts 1 to index its array, while
// operator indices inside a set start at 0. For example, minimumText(3) reads minimum[2].
struct FakeSettings : ExerciseSettings {
    // Defaults give every operand 1 to 9, check all four operators in both sets, turn every switch
    // off, and set the bracket percentage to 0.
    std::string minimum[rangeCount] = {"1", "1", "1"};
    std::string maximum[rangeCount] = {"9", "9", "9"};
    bool operators[operatorSetCount][operatorCount] = {{true, true, true, true},
                                                       {true, true, true, true}};
    std::string decimals = "2";
    std::set<Switch> on;
    int percent = 0;
    QuestionRules rules;

    std::string minimumText(int range) const override { return minimum[range - 1]; }
    std::string maximumText(int range) const override { return maximum[range - 1]; }
    bool isOperatorChecked(int set, int i) const override { return operators[set - 1][i]; }
    std::string decimalPlacesText() const override { return decimals; }
    bool isOn(Switch which) const override { return on.count(which) > 0; }
    int bracketPercent() const override { return percent; }
    QuestionRules questionRules() const override { return rules; }

    // Leaves only the given operator (0 ＋, 1 －, 2 ×, 3 ÷) checked in a set.
    void only(int set, int operatorIndex) {
        for (int i = 0; i < operatorCount; ++i) {
            operators[set - 1][i] = i == operatorIndex;
        }
    }

    // which is 1-based, so range(1, "5", "5") fixes the first operand to 5. Both bounds stay
    // texts, so the generator parses them as it would typed input.
    void range(int which, const std::string& low, const std::string& high) {
        minimum[which - 1] = low;
        maximum[which - 1] = high;
    }

    // Every control as the window sets it when the preset is applied.
    void apply(const GradePreset& preset) {
        for (int i = 0; i < rangeCount; ++i) {
            range(i + 1, preset.ranges[i].minimum, preset.ranges[i].maximum);
        }
        for (int set = 0; set < operatorSetCount; ++set) {
            for (int i = 0; i < operatorCount; ++i) {
                operators[set][i] = preset.operators[set][i];
            }
        }
        decimals = preset.decimalPlaces;
        // Cleared first so switches set before apply do not survive. Afterwards only those the
        // preset turns on are in the set.
        on.clear();
        const std::pair<bool, Switch> switches[] = {{preset.positiveOnly, Switch::PositiveOnly},
                                                    {preset.integerOnly, Switch::IntegerOnly},
                                                    {preset.mixedMode, Switch::MixedMode},
                                                    {preset.fillInBlank, Switch::FillInBlank}};
        // Each pair is the preset's flag and the Switch it controls. A switch is inserted only
        // when its flag is true.
        for (const auto& [isOn, which] : switches) {
            if (isOn) {
                on.insert(which);
            }
        }
        percent = preset.bracketPercent;
        rules = preset.rules;
    }
};

}  // namespace xiaoxi::testing
