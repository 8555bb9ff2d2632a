// A practice run: the start button starts and stops it, Enter in the answer
// box grades the answer, logs it and brings the next question.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "engine/grading.h"
#include "engine/settings_validation.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/result_pages.h"
#include "shell/toolbar_entries.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

bool MainWindow::isRunning() const {
    return startButton_->text() == texts::stopCaption;
}

void MainWindow::onStartClicked() {
    const QString caption = startButton_->text();
    if (caption == texts::startCaption) {
        startRun();
    } else if (caption == texts::stopCaption) {
        stopRun();
    }
}

void MainWindow::startRun() {
    if (const auto failure = validateSettings(*this)) {
        prompts_.inform(QString::fromStdString(*failure));
        return;
    }
    if (!makeQuestion(false)) {
        return;
    }
    setSettingsEnabled(false);
    answerBox_->setEnabled(true);
    // Ready for typing at once, without reaching for the mouse.
    answerBox_->setFocus();
    entries_->removeState(entry_index::correctWrongAnswers, entry_state::checked);
    startButton_->setText(texts::stopCaption);
}

void MainWindow::stopRun() {
    answerBox_->setEnabled(false);
    setSettingsEnabled(true);
    verdictLabel_->clear();
    questionLabel_->clear();
    answerBox_->clear();
    startButton_->setText(texts::startCaption);
}

void MainWindow::setSettingsEnabled(bool enabled) {
    for (int range = 0; range < rangeCount; ++range) {
        minimumBoxes_[range]->setEnabled(enabled);
        maximumBoxes_[range]->setEnabled(enabled);
    }
    for (QListWidget* list : operatorLists_) {
        list->setEnabled(enabled);
    }
}

// False when the settings allow no question; the learner has been told and the
// question shown before, if any, stays.
bool MainWindow::makeQuestion(bool allowBlank) {
    verdictLabel_->clear();
    answerBox_->clear();
    if (questionMaker_.makeQuestion(question_, allowBlank) != MakeOutcome::Made) {
        prompts_.inform(QString::fromUtf8(engine_texts::noQuestionPossible));
        return false;
    }
    questionLabel_->setText(QString::fromStdString(question_.displayText));
    resultShown_ = false;
    return true;
}

// Grades on the release of an Enter pressed in the answer box: a release whose
// press closed a message box elsewhere must not log an answer.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != answerBox_) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key->key()) && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                enterPressedInAnswerBox_ = true;
            } else if (enterPressedInAnswerBox_) {
                enterPressedInAnswerBox_ = false;
                onAnswerEntered();
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        enterPressedInAnswerBox_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showVerdict() {
    const std::string expected = cipher_.apply(question_.heldAnswer);
    verdictLabel_->setText(QString::fromStdString(xiaoxi::gradeAnswer(
        answerBox_->text().toStdString(), expected, isOn(Switch::ShowCorrectAnswer))));
}

void MainWindow::onAnswerEntered() {
    if (isOn(Switch::CorrectWrongAnswers) && !isRunning()) {
        regradeRow();
        return;
    }
    if (!isRunning()) {
        return;
    }
    // A switch that counts as off, a disabled one included, records at the first press;
    // otherwise Enter would do nothing at all while a result page is shown.
    if (!isOn(Switch::ShowCorrectAnswer)) {
        resultShown_ = true;
    }
    if (!resultShown_) {
        showVerdict();
        resultShown_ = true;
        return;
    }
    showVerdict();
    LogGridView* practice = resultPages_->practiceGrid();
    practice->model().appendRow(
        questionLabel_->text().toStdString(), answerBox_->text().toStdString(),
        verdictLabel_->text().toStdString(), question_.heldAnswer, services_.clock());
    practice->setCurrentCell(1, Column::TypedAnswer);
    if (!makeQuestion(true)) {
        stopRun();
        return;
    }
    resultShown_ = false;
}

}  // namespace xiaoxi
