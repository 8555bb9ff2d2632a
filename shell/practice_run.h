// A practice run: the start button starts and stops it; Enter in the answer
// box grades the answer, logs it and brings the next question.
#pragma once

#include <functional>

#include "engine/answer_cipher.h"
#include "engine/exercise_settings.h"
#include "engine/question.h"
#include "engine/question_maker.h"
#include "engine/random_generator.h"
#include "shell/answer_area.h"
#include "shell/shell_services.h"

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
    };

    PracticeRun(Controls controls, const ExerciseSettings& settings, RandomGenerator& random,
                Prompts& prompts, Clock clock);

    bool isRunning() const { return running_; }

    // The start button: starts a run when none is going, else stops it.
    void onStartClicked();

    // Enter in the answer box during a run.
    void onAnswerEntered();

private:
    void startRun();
    void stopRun();
    bool makeQuestion(bool allowBlank);
    void showVerdict();

    Controls controls_;
    const ExerciseSettings& settings_;
    Prompts& prompts_;
    Clock clock_;
    QuestionMaker questionMaker_;
    AnswerCipher cipher_;
    Question question_;
    bool running_ = false;
    bool resultShown_ = false;
};

}  // namespace xiaoxi
