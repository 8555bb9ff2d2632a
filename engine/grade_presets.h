// 年级练习: ready-made settings for the usual exercises of the first school
// years. Each preset fills the designed controls and the finer rules; the
// window applies it by setting its controls from these values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/exercise_settings.h"
#include "engine/question_rules.h"

namespace xiaoxi {

struct BoundTexts {
    std::string minimum;
    std::string maximum;
};

struct GradePreset {
    std::string name;
    std::string summary;                        // one sentence on what the questions are
    std::array<BoundTexts, rangeCount> ranges;  // operands 1 to 3
    // Sets 1 and 2; within a set the operators ＋ － × ÷.
    std::array<std::array<bool, operatorCount>, operatorSetCount> operators{};
    std::string decimalPlaces;
    bool positiveOnly = false;
    bool integerOnly = false;
    bool mixedMode = false;
    bool fillInBlank = false;
    int bracketPercent = 0;
    QuestionRules rules;
};

// In the order the menu lists them.
const std::vector<GradePreset>& gradePresets();

// Several lines in Chinese, shown before the preset is applied: the name, the
// summary and every setting the preset makes.
std::string describePreset(const GradePreset& preset);

// The answer range in words ("0～100", "不小于5", "不大于20"); empty without limits.
std::string answerRangeText(const QuestionRules& rules);

}  // namespace xiaoxi
