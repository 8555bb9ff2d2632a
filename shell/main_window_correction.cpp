// Correction of logged answers: a double-click picks a practice-log row, Enter
// grades a new answer against the answer kept in that row.
#include <QLabel>
#include <QLineEdit>

#include "engine/grading.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/practice_log_model.h"
#include "shell/result_pages.h"

namespace xiaoxi {

namespace {

constexpr int practiceEntry = 1;

}  // namespace

void MainWindow::onGridDoubleClicked(int entry) {
    if (!isOn(Switch::CorrectWrongAnswers) || entry != practiceEntry) {
        return;
    }
    LogGridView* practice = resultPages_->practiceGrid();
    const int row = practice->currentRow();
    if (row < 1) {
        return;
    }
    answerBox_->setEnabled(true);
    answerBox_->clear();
    answerBox_->setFocus();
    verdictLabel_->clear();
    pickedRow_ = row;
    questionLabel_->setText(
        QString::fromStdString(practice->model().log().row(row)[Column::Question]));
}

void MainWindow::regradeRow() {
    PracticeLogModel& practice = resultPages_->practiceGrid()->model();
    // The pick is a plain row index: rows deleted or cleared since may have taken it away.
    if (pickedRow_ < 1 || pickedRow_ > practice.log().dataRowCount()) {
        return;
    }
    const LogRow& row = practice.log().row(pickedRow_);
    const std::string expected = cipher_.apply(row[Column::Record]);
    const std::string typed = answerBox_->text().toStdString();
    const std::string verdict =
        xiaoxi::gradeAnswer(typed, expected, isOn(Switch::ShowCorrectAnswer));
    verdictLabel_->setText(QString::fromStdString(verdict));
    practice.regradeRow(pickedRow_, typed, verdict);
    if (row[Column::SaveState] == save_state::saved) {
        practice.setSaveState(pickedRow_, save_state::changed);
    }
}

}  // namespace xiaoxi
