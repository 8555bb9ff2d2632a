// A timed test (口算测验): a practice run of a set number of questions, with or
// without a time limit. It counts the answers, keeps the time and says when the
// test is over; the practice run does the asking, grading and logging.
#pragma once

#include <QString>

#include <chrono>
#include <optional>

#include "archive/date_text.h"
#include "archive/test_results.h"
#include "engine/exercise_settings.h"
#include "shell/shell_services.h"

namespace xiaoxi {

struct TestPlan {
    int questions = 20;
    // Nothing: untimed.
    std::optional<std::chrono::minutes> limit;
};

class TimedTest {
public:
    // settings: the test and its settings in words, as describeTest gives them.
    TimedTest(TestPlan plan, QString settings, LocalDateTime startedAt, SteadyClock clock);

    const TestPlan& plan() const { return plan_; }
    // The result to keep in the archive, as the test stands now.
    TestResult result(TestEnding ending) const;
    void countAnswer(bool right);
    // From now on the time taken stays as it is, for a test that is ending or
    // waits for an answer that is not part of it.
    void stopClock();
    // Counts the time again from where it stopped.
    void resumeClock();

    bool allAnswered() const { return answered_ >= plan_.questions; }
    bool timeUp() const;

    int answered() const { return answered_; }
    int right() const { return right_; }
    // Whole seconds since the start, capped at the limit.
    int seconds() const;

    // "剩余 4:59　第 3 题 / 共 20 题", or the time taken so far when untimed.
    QString status() const;
    // "答对 X 题，共 Y 题，用时 m 分 s 秒，每分钟 Z 题".
    QString summary() const;

private:
    std::chrono::steady_clock::time_point now() const;
    std::chrono::milliseconds elapsed() const;

    TestPlan plan_;
    QString settings_;
    LocalDateTime startedAt_;
    SteadyClock clock_;
    std::chrono::steady_clock::time_point started_;
    std::optional<std::chrono::steady_clock::time_point> stoppedAt_;
    int answered_ = 0;
    int right_ = 0;
};

// The plan and the settings in words, the same for tests that are alike, so
// that a result is compared only with results of alike tests:
// "20 题，限时 1 分钟；1～9 ＋－×÷ 1～9；保留 2 位小数".
QString describeTest(const TestPlan& plan, const ExerciseSettings& settings);

}  // namespace xiaoxi
