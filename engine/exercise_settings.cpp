/*
 * Turns the settings' typed texts into numbers through parseNumber, and tells whether an operator
 * set has any operator checked.
 */
#include "engine/exercise_settings.h"

#include "engine/numbers.h"

namespace xiaoxi {

double minimumOf(const ExerciseSettings& settings, int range) {
    return parseNumber(settings.minimumText(range));
}

double maximumOf(const ExerciseSettings& settings, int range) {
    return parseNumber(settings.maximumText(range));
}

std::int32_t decimalPlacesOf(const ExerciseSettings& settings) {
    return truncateToInt(parseNumber(settings.decimalPlacesText()));
}

bool anyOperatorChecked(const ExerciseSettings& settings, int set) {
    // Tests operator indexes 0 to 3 in turn; false when none is checked.
    for (int i = 0; i < operatorCount; ++i) {
        if (settings.isOperatorChecked(set, i)) {
            return true;
        }
    }
    return false;
}

}  // namespace xiaoxi
