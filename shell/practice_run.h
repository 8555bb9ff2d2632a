// A practice run: the start button starts and stops it; Enter in the answer
// box grades the answer, logs it and brings the next question.
#pragma once

#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/answer_cipher.h"
#include "engine/exercise_settings.h"
#include "engine/question.h"
#include "engine/question_maker.h"
#include "engine/random_generator.h"
#include "shell/answer_area.h"
#include "shell/shell_services.h"
#include "shell/timed_test.h"

class QLabel;
class QPushButton;

namespace xiaoxi {

class Prompts;
class ResultPages;
class ToolbarEntries;

class PracticeRun {
public:
    struct Controls {
        AnswerArea answer;
        QPushButton* startButton = nullptr;
        ToolbarEntries* entries = nullptr;
        ResultPages* pages = nullptr;  // the practice grid is page 0's
        // The range boxes and operator lists, which stay fixed during a run.
        std::function<void(bool enabled)> setSettingsEnabled;
        // Where a timed test shows its time and progress; hidden otherwise.
        QLabel* testStatus = nullptr;
    };

    // Told when a timed test is over, with the test as it ended.
    using TestFinished = std::function<void(const TimedTest& test, TestEnding end)>;

    PracticeRun(Controls controls, const ExerciseSettings& settings, RandomGenerator& random,
                Prompts& prompts, Clock clock, SteadyClock steadyClock, TestFinished testFinished);
    ~PracticeRun();

    bool isRunning() const { return running_; }
    bool isTesting() const { return test_ != nullptr; }

    // The start button: starts a run when none is going, else stops it.
    void onStartClicked();

    // A run that is a timed test: it ends after the planned questions or at
    // the time limit, whichever comes first.
    void startTest(const TestPlan& plan);

    // A run of these questions only, in this order (the wrong-answer
    // notebook's); it ends when the last is answered, with a summary.
    void startReview(std::vector<Question> questions);

    // Enter in the answer box during a run.
    void onAnswerEntered();

    // Ends a timed test as 结束 does (as timed out once its time is up), so
    // that its result is kept; nothing when no test is going.
    void endTest();
    // Stops and starts again a timed test's clock while the learner answers a
    // question that is not part of it; nothing when no test is going.
    void pauseTest();
    void resumeTest();

private:
    bool startRun();
    void stopRun();
    void finishTest(TestEnding end);
    void finishReview();
    void showTestStatus();
    std::optional<QString> makeQuestion(bool allowBlank);
    void showVerdict();

    Controls controls_;
    const ExerciseSettings& settings_;
    Prompts& prompts_;
    Clock clock_;
    QuestionMaker questionMaker_;
    // What this run has asked, so that 不出重复的题 can keep to new questions.
    AskedQuestions asked_;
    AnswerCipher cipher_;
    Question question_;
    bool running_ = false;
    bool resultShown_ = false;
    SteadyClock steadyClock_;
    TestFinished testFinished_;
    std::unique_ptr<TimedTest> test_;
    // The questions of a notebook review still to come, and how it went.
    std::optional<std::deque<Question>> review_;
    int reviewed_ = 0;
    int reviewedRight_ = 0;
    // A clock runs only during a test; a normal run keeps no timer.
    QTimer testTimer_;
};

}  // namespace xiaoxi
