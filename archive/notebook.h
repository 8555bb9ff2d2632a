// The wrong-answer notebook (错题本): the questions answered wrong that have not
// since been answered right on two different days.
#pragma once

#include <string>
#include <vector>

#include "archive/practice_log.h"
#include "engine/answer_cipher.h"

namespace xiaoxi {

struct NotebookEntry {
    std::string question;
    // Every wrong answer of the question, saved or not.
    int wrongCount = 0;
    // The date text of its latest wrong answer, as stored.
    std::string lastWrongDate;
    // The answer expected at its latest wrong answer, in plain text, and the
    // enciphered bytes it was held as, for a practice run of the notebook.
    std::string expectedAnswer;
    std::string heldAnswer;

    bool operator==(const NotebookEntry&) const = default;
};

enum class NotebookStatus {
    Built,
    OpenFailed,  // missing, in use or not an archive
    ReadFailed,
};

struct NotebookOutcome {
    NotebookStatus status = NotebookStatus::OpenFailed;
    // By the latest wrong answer, the longest ago first; questions wrong at
    // the same moment in the order of their texts.
    std::vector<NotebookEntry> entries;
    // Unless built: the step that failed and why, for the log.
    std::string cause;
};

// An answer is wrong when its mark is not "√". The archive's records count,
// and of the practice log the wrong answers not saved yet (save state new or
// changed; a changed row stands for its own record): a right answer counts
// only once it is saved, since the archive is what lasts.
//
// A question is its text: the same text asks for the same answer unless the
// kept decimals changed between runs, and a child who has learnt 1÷3 has
// learnt it at any number of decimals, so all answers of a text count
// together and the entry offers the answer expected at the latest wrong one.
//
// A question is in the notebook while, after its latest wrong answer, right
// answers stand on fewer than two different days. Answers are ordered by the
// day of their date text and then their time of day; a date text that names
// no day as the program writes it comes before every day, and a right answer
// with such a date counts for no day; a time text not as the program writes it
// counts as midnight. The expected answers are deciphered with cipher.
NotebookOutcome buildNotebook(const std::string& archivePath, const PracticeLog& log,
                              const AnswerCipher& cipher = AnswerCipher());

}  // namespace xiaoxi
