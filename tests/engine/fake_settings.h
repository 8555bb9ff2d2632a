// Settings held in plain fields, standing in for the window's controls.
#pragma once

#include <set>
#include <string>

#include "engine/exercise_settings.h"

namespace xiaoxi::testing {

struct FakeSettings : ExerciseSettings {
    std::string minimum[rangeCount] = {"1", "1", "1"};
    std::string maximum[rangeCount] = {"9", "9", "9"};
    bool operators[operatorSetCount][operatorCount] = {{true, true, true, true},
                                                       {true, true, true, true}};
    std::string decimals = "2";
    std::set<Switch> on;
    int percent = 0;

    std::string minimumText(int range) const override { return minimum[range - 1]; }
    std::string maximumText(int range) const override { return maximum[range - 1]; }
    bool isOperatorChecked(int set, int i) const override { return operators[set - 1][i]; }
    std::string decimalPlacesText() const override { return decimals; }
    bool isOn(Switch which) const override { return on.count(which) > 0; }
    int bracketPercent() const override { return percent; }

    // Leaves only the given operator (0 ＋, 1 －, 2 ×, 3 ÷) checked in a set.
    void only(int set, int operatorIndex) {
        for (int i = 0; i < operatorCount; ++i) {
            operators[set - 1][i] = i == operatorIndex;
        }
    }

    void range(int which, const std::string& low, const std::string& high) {
        minimum[which - 1] = low;
        maximum[which - 1] = high;
    }
};

}  // namespace xiaoxi::testing
