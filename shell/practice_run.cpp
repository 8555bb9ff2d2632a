#include "shell/practice_run.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/grading.h"
#include "engine/settings_validation.h"
#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"
#include "shell/prompts.h"
#include "shell/result_pages.h"
#include "shell/toolbar_entries.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

// How often a test's time is shown afresh; the limit is checked as often.
constexpr std::chrono::milliseconds testTick(200);

}  // namespace

PracticeRun::PracticeRun(Controls controls, const ExerciseSettings& settings,
                         RandomGenerator& random, Prompts& prompts, Clock clock,
                         SteadyClock steadyClock, TestFinished testFinished)
    : controls_(std::move(controls)),
      settings_(settings),
      prompts_(prompts),
      clock_(std::move(clock)),
      questionMaker_(settings, random),
      steadyClock_(std::move(steadyClock)),
      testFinished_(std::move(testFinished)) {
    testTimer_.setInterval(testTick);
    QObject::connect(&testTimer_, &QTimer::timeout, controls_.testStatus, [this] {
        if (test_ && test_->timeUp()) {
            finishTest(TestEnding::TimeUp);
        } else {
            showTestStatus();
        }
    });
}

PracticeRun::~PracticeRun() = default;

void PracticeRun::onStartClicked() {
    if (!running_) {
        startRun();
    } else if (test_) {
        endTest();
    } else {
        stopRun();
    }
}

void PracticeRun::endTest() {
    if (test_) {
        finishTest(test_->timeUp() ? TestEnding::TimeUp : TestEnding::Stopped);
    }
}

void PracticeRun::pauseTest() {
    if (test_) {
        testTimer_.stop();
        test_->stopClock();
    }
}

void PracticeRun::resumeTest() {
    if (test_) {
        test_->resumeClock();
        testTimer_.start();
    }
}

void PracticeRun::startTest(const TestPlan& plan) {
    if (running_ || !startRun()) {
        return;
    }
    test_ =
        std::make_unique<TimedTest>(plan, describeTest(plan, settings_), clock_(), steadyClock_);
    showTestStatus();
    controls_.testStatus->show();
    testTimer_.start();
}

void PracticeRun::startReview(std::vector<Question> questions) {
    if (running_ || questions.empty()) {
        return;
    }
    review_.emplace(std::make_move_iterator(questions.begin()),
                    std::make_move_iterator(questions.end()));
    reviewed_ = 0;
    reviewedRight_ = 0;
    if (!startRun()) {
        review_.reset();
    }
}

void PracticeRun::finishReview() {
    review_.reset();
    stopRun();
    prompts_.inform(texts::reviewDone.arg(reviewedRight_).arg(reviewed_));
}

void PracticeRun::showTestStatus() {
    controls_.testStatus->setText(test_->status());
}

void PracticeRun::finishTest(TestEnding end) {
    testTimer_.stop();
    // The summary and the kept result tell the same time.
    test_->stopClock();
    const std::unique_ptr<TimedTest> finished = std::move(test_);
    controls_.testStatus->hide();
    controls_.testStatus->clear();
    stopRun();
    testFinished_(*finished, end);
}

bool PracticeRun::startRun() {
    // A review asks questions made before, whatever the settings are now.
    if (const auto failure = review_ ? std::nullopt : validateSettings(settings_)) {
        prompts_.inform(QString::fromStdString(*failure));
        return false;
    }
    asked_.clear();
    if (const std::optional<QString> refusal = makeQuestion(false)) {
        prompts_.inform(*refusal);
        return false;
    }
    // Before the settings are put away (and remembered): a run never corrects.
    controls_.entries->removeState(entry_index::correctWrongAnswers, entry_state::checked);
    controls_.setSettingsEnabled(false);
    controls_.answer.answerBox->setEnabled(true);
    // Ready for typing at once, without reaching for the mouse.
    controls_.answer.answerBox->setFocus();
    controls_.startButton->setText(texts::stopCaption);
    running_ = true;
    return true;
}

void PracticeRun::stopRun() {
    // A notebook review ends with its run, however the run ended.
    review_.reset();
    controls_.answer.answerBox->setEnabled(false);
    controls_.setSettingsEnabled(true);
    controls_.answer.verdict->clear();
    controls_.answer.question->clear();
    controls_.answer.answerBox->clear();
    controls_.startButton->setText(texts::startCaption);
    running_ = false;
}

// Why no question came, for the caller to tell once it has ended what must
// end first; none when one was made. The question shown before, if any, stays.
std::optional<QString> PracticeRun::makeQuestion(bool allowBlank) {
    controls_.answer.verdict->clear();
    controls_.answer.answerBox->clear();
    if (review_) {
        question_ = std::move(review_->front());
        review_->pop_front();
        controls_.answer.question->setText(QString::fromStdString(question_.displayText));
        resultShown_ = false;
        return std::nullopt;
    }
    switch (questionMaker_.makeQuestion(question_, allowBlank, asked_)) {
        case MakeOutcome::Made:
            break;
        case MakeOutcome::NoQuestionPossible:
            return QString::fromUtf8(engine_texts::noQuestionPossible);
        case MakeOutcome::AllQuestionsAsked:
            return QString::fromUtf8(engine_texts::allQuestionsAsked);
    }
    controls_.answer.question->setText(QString::fromStdString(question_.displayText));
    resultShown_ = false;
    return std::nullopt;
}

void PracticeRun::showVerdict() {
    const std::string expected = cipher_.apply(question_.heldAnswer);
    controls_.answer.verdict->setText(
        QString::fromStdString(gradeAnswer(controls_.answer.answerBox->text().toStdString(),
                                           expected, settings_.isOn(Switch::ShowCorrectAnswer))));
}

void PracticeRun::onAnswerEntered() {
    if (!running_) {
        return;
    }
    // The time ran out since the timer last looked: the answer came too late.
    if (test_ && test_->timeUp()) {
        finishTest(TestEnding::TimeUp);
        return;
    }
    // With the correct answer not to be shown, the first press records.
    if (!settings_.isOn(Switch::ShowCorrectAnswer)) {
        resultShown_ = true;
    }
    if (!resultShown_) {
        showVerdict();
        resultShown_ = true;
        return;
    }
    showVerdict();
    LogGridView* practice = controls_.pages->practiceGrid();
    practice->model().appendRow(controls_.answer.question->text().toStdString(),
                                controls_.answer.answerBox->text().toStdString(),
                                controls_.answer.verdict->text().toStdString(),
                                question_.heldAnswer, clock_());
    practice->setCurrentCell(1, Column::TypedAnswer);
    const bool right =
        controls_.answer.verdict->text() == QString::fromUtf8(engine_texts::rightMark);
    if (review_) {
        practice->model().setRemark(1, texts::reviewRemark.toStdString());
        ++reviewed_;
        if (right) {
            ++reviewedRight_;
        }
        if (review_->empty()) {
            finishReview();
            return;
        }
    }
    if (test_) {
        practice->model().setRemark(1, texts::testRemark.toStdString());
        test_->countAnswer(right);
        if (test_->allAnswered()) {
            finishTest(TestEnding::AllAnswered);
            return;
        }
        showTestStatus();
    }
    if (const std::optional<QString> refusal = makeQuestion(true)) {
        // A test's time stops before the learner reads why, so reading is not timed.
        pauseTest();
        prompts_.inform(*refusal);
        if (test_) {
            finishTest(TestEnding::Stopped);
        } else {
            stopRun();
        }
    }
}

}  // namespace xiaoxi
