// The verdict on a typed answer: a comparison of texts, byte for byte, with
// nothing trimmed or parsed, so 3.0 or 03 is not 3.
#pragma once

#include <string>
#include <string_view>

namespace xiaoxi {

// "√" when the texts are equal; otherwise the expected text when the correct
// answer is to be shown, else "×".
std::string gradeAnswer(std::string_view typed, std::string_view expected, bool showCorrectAnswer);

}  // namespace xiaoxi
