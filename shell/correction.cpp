/*
 * Lets a learner answer a logged practice row again. A double-click on the practice grid picks a
 * row, holds it as a persistent model index and shows its question; Enter later grades the new
 * answer against the answer the cipher recovers from that row's record, and writes the new answer
 * and verdict back into the model. Regrading does nothing until a row is picked. A row already
 * saved is marked changed, so it is saved again.
 */
#include "shell/correction.h"

#include <QLabel>
#include <QLineEdit>

#include "engine/grading.h"
#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"
#include "shell/result_pages.h"

namespace xiaoxi {

namespace {

constexpr int practiceEntry = 1;

}  // namespace

Correction::Correction(AnswerArea answer, ResultPages& pages, const ExerciseSettings& settings)
    : answer_(answer), pages_(pages), settings_(settings) {}

void Correction::onGridDoubleClicked(int entry) {
    if (!settings_.isOn(Switch::CorrectWrongAnswers) || entry != practiceEntry) {
        return;
    }
    LogGridView* practiceGrid = pages_.practiceGrid();
    const int row = practiceGrid->currentRow();
    // currentRow gives -1 when there is no current cell, so this also covers a grid with no
    // selection.
    if (row < 1) {
        return;
    }
    answer_.answerBox->setEnabled(true);
    answer_.answerBox->clear();
    answer_.answerBox->setFocus();
    answer_.verdict->clear();
    PracticeLogModel& practice = practiceGrid->model();
    // Grid rows count from 1 and model rows from 0, so grid row 3 is picked as model row 2, while
    // the log is read by the grid row number itself.
    picked_ = practice.index(row - 1, 0);
    answer_.question->setText(QString::fromStdString(practice.log().row(row)[Column::Question]));
}

void Correction::regradePickedRow() {
    if (!picked_.isValid()) {
        return;
    }
    PracticeLogModel& practice = pages_.practiceGrid()->model();
    // Adding 1 turns the model row back into the log's row number: model row 2 reads log row 3.
    const int number = picked_.row() + 1;
    const LogRow& row = practice.log().row(number);
    const std::string expected = cipher_.apply(row[Column::Record]);
    const std::string typed = answer_.answerBox->text().toStdString();
    const std::string verdict =
        gradeAnswer(typed, expected, settings_.isOn(Switch::ShowCorrectAnswer));
    answer_.verdict->setText(QString::fromStdString(verdict));
    practice.regradeRow(number, typed, verdict);
    if (row[Column::SaveState] == save_state::saved) {
        practice.setSaveState(number, save_state::changed);
    }
}

}  // namespace xiaoxi
