// The checks the start button runs before a practice run begins.
#pragma once

#include <optional>
#include <string>

#include "engine/exercise_settings.h"

namespace xiaoxi {

// The message of the first failed check, or nothing when the settings are valid.
std::optional<std::string> validateSettings(const ExerciseSettings& settings);

}  // namespace xiaoxi
