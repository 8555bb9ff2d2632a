// The figures of the statistics page (统计): every answer in the archive and
// the practice log's unsaved rows, counted per day and per kind of question,
// and the results of timed tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/practice_log.h"
#include "archive/test_results.h"

namespace xiaoxi {

// A question's kind by its operators: one of ＋ － × ÷, or two or more of them.
enum class QuestionKind { Addition, Subtraction, Multiplication, Division, Mixed };

inline constexpr int questionKindCount = 5;

inline constexpr int daysPerWeek = 7;

constexpr int kindIndex(QuestionKind kind) {
    return static_cast<int>(kind);
}

// The operators are the full-width signs the program writes; the ASCII minus
// of a negative operand, as in "(-3)", is a sign and no operator. None for a
// text without any operator.
std::optional<QuestionKind> questionKindOf(std::string_view question);

struct Tally {
    int answered = 0;
    int right = 0;

    Tally& operator+=(const Tally& other) {
        answered += other.answered;
        right += other.right;
        return *this;
    }
    bool operator==(const Tally&) const = default;
};

struct DayTally {
    // The program's day number (dayNumber in date_text.h), as the archive's 日序.
    int day = 0;
    Tally tally;

    bool operator==(const DayTally&) const = default;
};

struct PracticeStatistics {
    // The days with answers only, the earliest first.
    std::vector<DayTally> days;
    // Answers whose date text names no day (or whose stored day number is
    // none a date text names): in the totals and the kinds, on no day.
    Tally undated;
    // By kindIndex; a question without operator counts in no kind.
    std::array<Tally, questionKindCount> kinds{};
    // Every timed test, in the order they were saved.
    std::vector<TestResult> tests;

    Tally total() const;
    // The answers of the days [firstDay, lastDay].
    Tally between(int firstDay, int lastDay) const;
};

// The answers of the last seven days, today among them, and of the seven
// days before those.
struct RecentWeeks {
    Tally lastSeven;
    Tally sevenBefore;

    bool operator==(const RecentWeeks&) const = default;
};

// Answers dated after today, by a clock set wrong, count in neither week.
RecentWeeks recentWeeks(const PracticeStatistics& statistics, int today);

// The date of a day number, at midnight: the inverse of dayNumber.
LocalDateTime dateOfDay(int day);

// The day with the most right answers; of equals the latest. None without days.
std::optional<DayTally> bestDay(const std::vector<DayTally>& days);

// The kind answered right least often, when two kinds answered differ in
// their shares; of equal shares the first in the order ＋ － × ÷ 混合.
std::optional<QuestionKind> weakestKind(const std::array<Tally, questionKindCount>& kinds);

// Questions answered per minute of the time a test took; a test finished
// within a second counts one second, as the test's own summary does.
double questionsPerMinute(const TestResult& test);

// The tests whose speeds count, in their order: those not stopped, which the
// archive's record rule (beats) leaves out too, since stopping early saves time.
std::vector<TestResult> testsNotStopped(const std::vector<TestResult>& tests);

enum class StatisticsStatus {
    Built,
    OpenFailed,  // missing, in use or not an archive
    ReadFailed,
};

struct StatisticsOutcome {
    StatisticsStatus status = StatisticsStatus::OpenFailed;
    PracticeStatistics statistics;
    // Unless built: the step that failed and why, for the log.
    std::string cause;
};

// Counts every record of the archive and, of the practice log, the rows not
// saved yet (save state new or changed), right or wrong: an answer counts on
// the day its date text names. A changed row stands for its own record, which
// then does not count, while the record still holds the row's question, as
// the notebook decides it. The archive is read from its two mark indexes
// alone, which give every record's question and day without the table.
StatisticsOutcome gatherStatistics(const std::string& archivePath, const PracticeLog& log);

}  // namespace xiaoxi
