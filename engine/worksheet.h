// A worksheet (练习卷): questions printed for answering on paper, each with the
// answer its key gives. The questions are made as a practice run makes them,
// or taken from questions asked before (the wrong-answer notebook's).
#pragma once

#include <cstdint>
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

// One sheet's questions, and what the sheet must tell the learner about them.
struct Worksheet {
    std::vector<WorksheetItem> items;
    // Set when an answer on the key may be rounded: the decimals kept, so the
    // sheet can say so (0 rounds to whole numbers, -1 to tens and so on).
    std::optional<std::int32_t> roundedTo;

    bool operator==(const Worksheet&) const = default;
};

struct WorksheetMaking {
    Worksheet sheet;
    // 不出重复的题 ran out before the count was reached: the sheet holds
    // every question the settings give, and no more.
    bool usedUp = false;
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
WorksheetMaking makeWorksheet(const ExerciseSettings& settings, RandomGenerator& random, int count);

// The first count of the past questions, in their order.
Worksheet worksheetFrom(const std::vector<PastQuestion>& past, int count);

// The decimals the settings round answers to, when some answer they give may
// have been rounded; nothing when every answer is exactly as computed.
std::optional<std::int32_t> roundingOf(const ExerciseSettings& settings);

// The most decimals any of the answers shows; nothing when all are whole.
std::optional<std::int32_t> mostAnswerDecimals(const std::vector<WorksheetItem>& items);

// A shown question as printed: one without its equals sign gets one, after
// which the learner writes.
std::string printedQuestion(const std::string& shownText);

}  // namespace xiaoxi
