// Correction of logged answers: a double-click picks a practice-log row, Enter
// grades a new answer against the answer kept in that row. The pick follows
// its row when rows are added above it or deleted elsewhere, and ends when its
// own row is deleted or the log is cleared.
#pragma once

#include <QPersistentModelIndex>

#include "engine/answer_cipher.h"
#include "engine/exercise_settings.h"
#include "shell/answer_area.h"

namespace xiaoxi {

class ResultPages;

class Correction {
public:
    Correction(AnswerArea answer, ResultPages& pages, const ExerciseSettings& settings);

    // A double-click on the grid of the given entry (1 is the practice grid).
    void onGridDoubleClicked(int entry);

    // Enter in the answer box while no run is going: grades the picked row again.
    void regradePickedRow();

private:
    AnswerArea answer_;
    ResultPages& pages_;
    const ExerciseSettings& settings_;
    AnswerCipher cipher_;
    QPersistentModelIndex picked_;
};

}  // namespace xiaoxi
