/*
 * Compares the typed answer with the expected text byte for byte and returns the mark to show.
 */
#include "engine/grading.h"

#include "engine/engine_texts.h"

namespace xiaoxi {

std::string gradeAnswer(std::string_view typed, std::string_view expected, bool showCorrectAnswer) {
    if (typed == expected) {
        return engine_texts::rightMark;
    }
    return showCorrectAnswer ? std::string(expected) : engine_texts::wrongMark;
}

}  // namespace xiaoxi
