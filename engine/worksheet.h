// A worksheet (练习卷): questions printed for answering on paper, each with the
// answer its key gives. The questions are made as a practice run makes them,
// or taken from questions asked before (the wrong-answer notebook's).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/exercise_settings.h"
#include "engine/random_generator.h"

namespace xiaoxi {

struct WorksheetItem {
    // As printed: "3＋4＝", or with its blank "？＋4＝7".
    std::string question;
    // What the learner writes: the value, or the hidden number of a blank.
    std::string answer;

    bool operator==(const WorksheetItem&) const = default;
};

struct WorksheetMaking {
    std::vector<WorksheetItem> items;
    // Set when no worksheet was made: the message a practice run shows for
    // the same settings; the items are empty then.
    std::optional<std::string> failure;
};

// A question asked before, as a practice run showed it ("3＋4", or "？＋4＝7"
// with its blank), and the answer it expected.
struct PastQuestion {
    std::string shownText;
    std::string expectedAnswer;
};

// count questions from the settings as a practice run makes them, blanks
// allowed from the first one.
WorksheetMaking makeWorksheetItems(const ExerciseSettings& settings, RandomGenerator& random,
                                   int count);

// The first count of the past questions, in their order.
std::vector<WorksheetItem> worksheetItemsFrom(const std::vector<PastQuestion>& past, int count);

// A shown question as printed: one without its equals sign gets one, after
// which the learner writes.
std::string printedQuestion(const std::string& shownText);

}  // namespace xiaoxi
