/*
 * Counts a test's answers and keeps its time, then turns both into the status line, the closing
 * summary and the result for the archive. Time runs on the given steady clock from construction.
 * stopClock freezes the reading at stoppedAt_, and resumeClock moves started_ forward by the
 * paused span, so a pause never counts. Every time method reads through now(), so while the clock
 * is stopped, elapsed, timeUp, seconds and status all agree. describeTest builds the words that
 * mark alike tests, with the finer question rules added last.
 */
#include "shell/timed_test.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_texts.h"
#include "engine/grade_presets.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

constexpr int secondsPerMinute = 60;
constexpr double tenths = 10.0;
constexpr double millisecondsPerSecond = 1000.0;

// Minutes are not padded and seconds are padded to two digits, so 125 seconds gives "2:05" and
// 3600 gives "60:00".
QString minutesAndSeconds(int seconds) {
    return QStringLiteral("%1:%2")
        .arg(seconds / secondsPerMinute)
        .arg(seconds % secondsPerMinute, 2, 10, QLatin1Char('0'));
}

}  // namespace

TimedTest::TimedTest(TestPlan plan, QString settings, LocalDateTime startedAt, SteadyClock clock)
    : plan_(plan),
      settings_(std::move(settings)),
      startedAt_(startedAt),
      clock_(std::move(clock)),
      started_(clock_()) {}

TestResult TimedTest::result(TestEnding ending) const {
    // The seconds are capped at the limit, so a test that ran over its time is archived with
    // exactly the limit.
    return {startedAt_, settings_.toStdString(), answered_, right_, seconds(), ending};
}

void TimedTest::countAnswer(bool right) {
    ++answered_;
    if (right) {
        ++right_;
    }
}

void TimedTest::stopClock() {
    // A second stop keeps the first stop time, so the paused span measured on resume is not
    // shortened.
    if (!stoppedAt_) {
        stoppedAt_ = clock_();
    }
}

void TimedTest::resumeClock() {
    if (stoppedAt_) {
        // Example: started at 0 s, stopped at 40 s and resumed at 55 s, started_ moves to 15 s, so
        // the reading at 55 s is still 40 s.
        started_ += clock_() - *stoppedAt_;
        stoppedAt_.reset();
    }
}

std::chrono::steady_clock::time_point TimedTest::now() const {
    return stoppedAt_ ? *stoppedAt_ : clock_();
}

std::chrono::milliseconds TimedTest::elapsed() const {
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(now() - started_);
    // Example: a 1-minute test read at 61.4 s gives 60000 ms, not 61400 ms.
    return plan_.limit ? std::min<std::chrono::milliseconds>(taken, *plan_.limit) : taken;
}

bool TimedTest::timeUp() const {
    // An untimed test never times up. A stopped clock keeps this answer fixed, because now() stays
    // at the stop time.
    return plan_.limit && now() - started_ >= *plan_.limit;
}

int TimedTest::seconds() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed()).count());
}

QString TimedTest::status() const {
    // The next question number is capped at the count, so after 20 of 20 answers the line still
    // says 第 20 题 rather than 21.
    const int next = std::min(answered_ + 1, plan_.questions);
    const QString progress = QStringLiteral("第 %1 题 / 共 %2 题").arg(next).arg(plan_.questions);
    if (!plan_.limit) {
        return QStringLiteral("用时 %1　%2").arg(minutesAndSeconds(seconds()), progress);
    }
    const auto limitSeconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(*plan_.limit).count());
    // Counted up to the next whole second, so 0:00 shows only when the time is up.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*plan_.limit) -
                      std::chrono::duration_cast<std::chrono::milliseconds>(now() - started_);
    // Example: with a 5-minute limit and 0.3 s taken, 299700 ms are left and the ceiling gives
    // 300, shown as 5:00. Past the limit the difference is negative and the clamp holds it at 0.
    const int leftSeconds = std::clamp(
        static_cast<int>(std::ceil(static_cast<double>(left.count()) / millisecondsPerSecond)), 0,
        limitSeconds);
    return QStringLiteral("剩余 %1　%2").arg(minutesAndSeconds(leftSeconds), progress);
}

QString TimedTest::summary() const {
    const int taken = seconds();
    // Per minute of the time taken; a test finished within a second counts one second.
    const double perMinute = answered_ * static_cast<double>(secondsPerMinute) / std::max(taken, 1);
    return QStringLiteral("答对 %1 题，共 %2 题，用时 %3 分 %4 秒，每分钟 %5 题")
        .arg(right_)
        .arg(answered_)
        .arg(taken / secondsPerMinute)
        .arg(taken % secondsPerMinute)
        .arg(QString::number(std::round(perMinute * tenths) / tenths));
}

namespace {

// The finer rules of 出题设置, each only when it narrows the questions.
QString describeRules(const QuestionRules& rules) {
    namespace words = engine_texts::preset;
    std::string text;
    // An empty text means the answer range is open, and nothing is added.
    if (const std::string range = answerRangeText(rules); !range.empty()) {
        text += std::string("；") + words::answer + range;
    }
    // Appends one part per carry or borrow rule, and only for Required or Forbidden. Each part
    // starts with "；", like the other parts.
    const auto column = [&text](ColumnRule rule, const char* required, const char* forbidden) {
        if (rule != ColumnRule::Any) {
            text += std::string("；") + (rule == ColumnRule::Required ? required : forbidden);
        }
    };
    column(rules.carry, words::carryRequired, words::carryForbidden);
    column(rules.borrow, words::borrowRequired, words::borrowForbidden);
    if (rules.noRepeats) {
        text += "；不出重复的题";
    }
    return QString::fromStdString(text);
}

}  // namespace

QString describeTest(const TestPlan& plan, const ExerciseSettings& settings) {
    // The signs are indexed by the same operator numbers that isOperatorChecked takes, so their
    // order must follow those indices.
    const QString signs[operatorCount] = {QStringLiteral("＋"), QStringLiteral("－"),
                                          QStringLiteral("×"), QStringLiteral("÷")};
    const auto range = [&settings](int which) {
        return QStringLiteral("%1～%2").arg(QString::fromStdString(settings.minimumText(which)),
                                            QString::fromStdString(settings.maximumText(which)));
    };
    // Joins the signs of every checked operator in set `set`. With none checked the result is
    // empty, and only the surrounding spaces remain.
    const auto operators = [&settings, &signs](int set) {
        QString checked;
        for (int i = 0; i < operatorCount; ++i) {
            if (settings.isOperatorChecked(set, i)) {
                checked += signs[i];
            }
        }
        return checked;
    };
    QString text = QStringLiteral("%1 题，").arg(plan.questions);
    text += plan.limit ? QStringLiteral("限时 %1 分钟").arg(plan.limit->count()) : texts::untimed;
    text += QStringLiteral("；") + range(1) + QLatin1Char(' ') + operators(1) + QLatin1Char(' ') +
            range(2);
    // In mixed mode a second operator set, a third range and the bracket percentage are added.
    // Otherwise none of them appear in the words.
    if (settings.isOn(Switch::MixedMode)) {
        text += QLatin1Char(' ') + operators(2) + QLatin1Char(' ') + range(3) +
                QStringLiteral("，括号 %1%").arg(settings.bracketPercent());
    }
    text += QStringLiteral("；保留 %1 位小数").arg(decimalPlacesOf(settings));
    if (settings.isOn(Switch::PositiveOnly)) {
        text += QStringLiteral("；答案为正数");
    }
    if (settings.isOn(Switch::IntegerOnly)) {
        text += QStringLiteral("；答案为整数");
    }
    if (settings.isOn(Switch::FillInBlank)) {
        text += QStringLiteral("；填空");
    }
    // The finer rules go last. Each starts with its own "；", so an empty result adds nothing.
    return text + describeRules(settings.questionRules());
}

}  // namespace xiaoxi
