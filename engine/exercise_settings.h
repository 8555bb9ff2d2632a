// The settings the engine reads while it makes and grades questions. The
// engine asks for each value at the moment it needs it; nothing is copied, so
// a change the user makes between two questions counts from the next one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/question_rules.h"

namespace xiaoxi {

enum class Switch {
    PositiveOnly,
    IntegerOnly,
    ShowCorrectAnswer,
    MixedMode,
    FillInBlank,
    CorrectWrongAnswers,
};

inline constexpr int rangeCount = 3;
inline constexpr int operatorSetCount = 2;
inline constexpr int operatorCount = 4;

class ExerciseSettings {
public:
    virtual ~ExerciseSettings() = default;

    // Texts of the bounds as typed; ranges are numbered 1 to 3.
    virtual std::string minimumText(int range) const = 0;
    virtual std::string maximumText(int range) const = 0;

    // Operator sets are numbered 1 and 2; operators 0 to 3 are ＋ － × ÷.
    virtual bool isOperatorChecked(int set, int operatorIndex) const = 0;

    virtual std::string decimalPlacesText() const = 0;

    // On only when the switch is checked and usable at this moment.
    virtual bool isOn(Switch which) const = 0;

    // 0 to 100.
    virtual int bracketPercent() const = 0;

    // The finer rules; all off for a reader that has no controls for them.
    virtual QuestionRules questionRules() const { return {}; }
};

double minimumOf(const ExerciseSettings& settings, int range);
double maximumOf(const ExerciseSettings& settings, int range);
std::int32_t decimalPlacesOf(const ExerciseSettings& settings);
bool anyOperatorChecked(const ExerciseSettings& settings, int set);

}  // namespace xiaoxi
