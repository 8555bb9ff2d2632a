/*
 * Counts answers for the statistics page. gatherStatistics first feeds the practice log's unsaved
 * rows into a Counter. Then, inside one read transaction, it finds the records that changed rows
 * replace, sizes the Counter for the archive's day range, and counts the archive's wrong and then
 * right answers. It also reads the test results and returns the finished figures. Counter keeps
 * one Tally per day in a vector that starts at firstDay_, plus per-kind and undated tallies. The
 * free functions derive totals, week sums, the best day, the weakest kind and test speeds from
 * those figures.
 */
#include "archive/practice_statistics.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "archive/archive_store.h"
#include "archive/date_text.h"
#include "archive/unsaved_rows.h"
#include "engine/engine_texts.h"

namespace xiaoxi {

namespace {

namespace answersByQuestionColumn = archive_schema::answersByQuestionColumn;

constexpr double kSecondsPerMinute = 60.0;
// dateOfDay adds a day number to this date, so day 0 is this date and day 1 is the day after it.
constexpr std::chrono::sys_days kDayZero{std::chrono::year(1899) / 12 / 30};

constexpr std::array<std::string_view, 4> kOperators = {
    engine_texts::plusSign, engine_texts::minusSign, engine_texts::timesSign,
    engine_texts::divideSign};
// The first bytes of the operators in UTF-8: ＋ and － are EF BC 8B and
// EF BC 8D, × and ÷ are C3 97 and C3 B7.
constexpr char kFullWidthLead = '\xEF';
constexpr char kLatinLead = '\xC3';
// Kept in the same order as kOperators, so an operator's index in one array gives its kind in the
// other.
constexpr std::array<QuestionKind, 4> kKindOfOperator = {
    QuestionKind::Addition, QuestionKind::Subtraction, QuestionKind::Multiplication,
    QuestionKind::Division};

// Whether a's share of right answers is below b's, compared exactly: a/b < c/d
// exactly when a*d < c*b.
bool shareBelow(const Tally& a, const Tally& b) {
    // Widened to 64 bits so the products cannot overflow. For example, a = 3 right of 4 and b = 2
    // right of 3 gives 3*3 = 9 against 2*4 = 8, so a is not below b.
    return static_cast<std::int64_t>(a.right) * b.answered <
           static_cast<std::int64_t>(b.right) * a.answered;
}

// The days a date text can name (dayNumberOfDateText).
const int kFirstPossibleDay = dayNumber({100, 1, 1});
const int kLastPossibleDay = dayNumber({9999, 12, 31});

bool isPossibleDay(int day) {
    // This range bounds both the Counter's array and which stored day numbers count as dated.
    return day >= kFirstPossibleDay && day <= kLastPossibleDay;
}

// Answers counted by day, by kind and in all. The days are counted in an
// array from the first day on, which a hash of days would make several times
// slower; a day number no date text can name, in an archive changed by other
// means, counts as no day, so that the array never grows beyond the days of
// the years a date text may have.
class Counter {
public:
    // Makes room for the days [first, last] at once.
    void cover(int first, int last) {
        // Clamped to the possible days; a range lying wholly outside them adds nothing.
        first = std::max(first, kFirstPossibleDay);
        last = std::min(last, kLastPossibleDay);
        if (first > last) {
            return;
        }
        // The first call sizes the array exactly: cover(10, 12) sets firstDay_ to 10 and makes
        // three tallies.
        if (byDay_.empty()) {
            firstDay_ = first;
            byDay_.resize(static_cast<std::size_t>(last - first) + 1);
            return;
        }
        if (first < firstDay_) {
            // An earlier first day shifts the existing tallies back. If firstDay_ is 10, cover(7,
            // 7) inserts three empty tallies, and day 10 moves to index 3.
            byDay_.insert(byDay_.begin(), static_cast<std::size_t>(firstDay_ - first), Tally{});
            firstDay_ = first;
        }
        if (last - firstDay_ >= static_cast<int>(byDay_.size())) {
            byDay_.resize(static_cast<std::size_t>(last - firstDay_) + 1);
        }
    }

    // The kind tally counts whether or not the answer has a day; the day goes either into the
    // array or into undated.
    void count(std::optional<QuestionKind> kind, std::optional<int> day, bool right) {
        const Tally answer{1, right ? 1 : 0};
        if (kind) {
            statistics_.kinds[kindIndex(*kind)] += answer;
        }
        // A missing or impossible day goes under undated, so a wild day number never grows the
        // array.
        if (!day || !isPossibleDay(*day)) {
            statistics_.undated += answer;
            return;
        }
        // Grows the array only when the day lies outside the covered range. Calling coverDays
        // beforehand makes this rare for archive records.
        if (byDay_.empty() || *day < firstDay_ ||
            *day - firstDay_ >= static_cast<int>(byDay_.size())) {
            cover(*day, *day);
        }
        byDay_[static_cast<std::size_t>(*day - firstDay_)] += answer;
    }

    // Callable only on an rvalue, because it moves statistics_ out. Walking the indexes upward
    // lists the days earliest first, and days without answers are left out. Any tests already
    // stored through statistics() are kept.
    PracticeStatistics finish() && {
        for (std::size_t i = 0; i < byDay_.size(); ++i) {
            if (byDay_[i].answered > 0) {
                statistics_.days.push_back({firstDay_ + static_cast<int>(i), byDay_[i]});
            }
        }
        return std::move(statistics_);
    }

    // Lets gatherStatistics store the test results before finish is called.
    PracticeStatistics& statistics() { return statistics_; }

private:
    PracticeStatistics statistics_;
    int firstDay_ = 0;
    std::vector<Tally> byDay_;
};

// Runs the archive reads on one connection. Each failing step writes its description into the
// caller's cause string and returns false, so the steps chain with || and &&.
class StatisticsReader {
public:
    StatisticsReader(sqlite3* database, std::string& cause) : database_(database), cause_(cause) {}

    // Counts the records of one mark, passing over those that unsaved rows stand for.
    bool countRecords(const char* sql, bool right, const std::unordered_set<std::int64_t>& replaced,
                      Counter& counter) {
        std::optional<sqlite::Statement> records = sqlite::Statement::prepare(database_, sql);
        if (!records) {
            return fail("prepare reading");
        }
        std::string question;
        std::optional<QuestionKind> kind;
        bool first = true;
        sqlite::Step step;
        while ((step = records->step()) == sqlite::Step::Row) {
            // A record that a changed log row stands for is skipped, since that row was already
            // counted in its place.
            if (!replaced.empty() &&
                replaced.count(records->columnInteger(answersByQuestionColumn::record)) != 0) {
                continue;
            }
            const std::string_view text = records->columnView(answersByQuestionColumn::question);
            // The kind is parsed again only when the text differs from the previous record's, so
            // consecutive records of one question are parsed once. The text is copied because the
            // view lasts only until the next step.
            if (first || text != question) {
                question.assign(text);
                kind = questionKindOf(question);
                first = false;
            }
            // A null day becomes no day, which count puts under undated.
            const std::optional<int> day =
                records->columnIsNull(answersByQuestionColumn::day)
                    ? std::nullopt
                    : std::optional(
                          static_cast<int>(records->columnInteger(answersByQuestionColumn::day)));
            counter.count(kind, day, right);
        }
        // The loop also ends on a failed step; only reaching Done counts as success.
        return step == sqlite::Step::Done || fail("read records");
    }

    // Makes room for the archive's days before its records are counted.
    bool coverDays(Counter& counter) {
        // Sizes the array once for the archive's whole day range, instead of inserting at the
        // front whenever an earlier day turns up.
        std::optional<sqlite::Statement> first =
            sqlite::Statement::prepare(database_, archive_schema::firstDay);
        std::optional<sqlite::Statement> last =
            sqlite::Statement::prepare(database_, archive_schema::lastDay);
        if (!first || !last || first->step() != sqlite::Step::Row ||
            last->step() != sqlite::Step::Row) {
            return fail("read days");
        }
        // Both are null when no record names a day.
        if (!first->columnIsNull(0)) {
            counter.cover(static_cast<int>(first->columnInteger(0)),
                          static_cast<int>(last->columnInteger(0)));
        }
        return true;
    }

    bool readTests(std::vector<TestResult>& tests) {
        return readAllTestResults(database_, tests) || fail("read test results");
    }

private:
    // Always returns false, so "return fail(...)" and "ok || fail(...)" both yield false after the
    // cause is set.
    bool fail(std::string_view step) {
        cause_ = sqlite::describeFailure(database_, step);
        return false;
    }

    sqlite3* database_;
    std::string& cause_;
};

}  // namespace

// Scans the bytes, and only a possible lead byte triggers a comparison with the four signs. A
// second operator returns Mixed at once. For example, "3＋4×2" finds ＋ (Addition) and then ×
// (Mixed). The ASCII "-" has neither lead byte, so it never matches.
std::optional<QuestionKind> questionKindOf(std::string_view question) {
    std::optional<QuestionKind> found;
    for (std::size_t at = 0; at < question.size(); ++at) {
        // Most bytes begin no operator; only these are compared in full.
        const char lead = question[at];
        if (lead != kFullWidthLead && lead != kLatinLead) {
            continue;
        }
        for (std::size_t op = 0; op < kOperators.size(); ++op) {
            if (question.substr(at, kOperators[op].size()) == kOperators[op]) {
                if (found) {
                    return QuestionKind::Mixed;
                }
                found = kKindOfOperator[op];
                // Together with the loop's ++at, this resumes the scan just after the matched
                // sign.
                at += kOperators[op].size() - 1;
                break;
            }
        }
    }
    return found;
}

Tally PracticeStatistics::total() const {
    Tally sum = undated;
    for (const DayTally& day : days) {
        sum += day.tally;
    }
    return sum;
}

Tally PracticeStatistics::between(int firstDay, int lastDay) const {
    // Relies on days being sorted earliest first, as finish builds them. A reversed range, or one
    // with no answered days, sums to zero.
    const auto from = std::lower_bound(days.begin(), days.end(), firstDay,
                                       [](const DayTally& d, int day) { return d.day < day; });
    Tally sum;
    for (auto it = from; it != days.end() && it->day <= lastDay; ++it) {
        sum += it->tally;
    }
    return sum;
}

RecentWeeks recentWeeks(const PracticeStatistics& statistics, int today) {
    // With today = 100, the last week is days 94–100 and the week before is days 87–93.
    const int lastWeekStart = today - daysPerWeek + 1;
    return {statistics.between(lastWeekStart, today),
            statistics.between(lastWeekStart - daysPerWeek, lastWeekStart - 1)};
}

LocalDateTime dateOfDay(int day) {
    const std::chrono::year_month_day date{kDayZero + std::chrono::days(day)};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<DayTally> bestDay(const std::vector<DayTally>& days) {
    std::optional<DayTally> best;
    for (const DayTally& day : days) {
        // The order of days does not matter: equal right counts are settled by the later day
        // number.
        if (!best || day.tally.right > best->tally.right ||
            (day.tally.right == best->tally.right && day.day > best->day)) {
            best = day;
        }
    }
    return best;
}

std::optional<QuestionKind> weakestKind(const std::array<Tally, questionKindCount>& kinds) {
    std::optional<int> weakest;
    std::optional<int> strongest;
    // Strict comparisons keep the first kind among equals for both weakest and strongest. Kinds
    // with no answers take no part.
    for (int i = 0; i < questionKindCount; ++i) {
        if (kinds[i].answered == 0) {
            continue;
        }
        if (!weakest || shareBelow(kinds[i], kinds[*weakest])) {
            weakest = i;
        }
        if (!strongest || shareBelow(kinds[*strongest], kinds[i])) {
            strongest = i;
        }
    }
    // A weakest kind implies a strongest one. If the weakest share is not below the strongest,
    // every share is equal, as with 1/2 and 2/4, and no kind is named.
    if (!weakest || !shareBelow(kinds[*weakest], kinds[*strongest])) {
        return std::nullopt;
    }
    return static_cast<QuestionKind>(*weakest);
}

double questionsPerMinute(const TestResult& test) {
    // With 30 questions, 90 seconds gives 20 per minute, and 0 seconds counts as 1 second, giving
    // 1800.
    return test.questions * kSecondsPerMinute / std::max(test.seconds, 1);
}

std::vector<TestResult> testsNotStopped(const std::vector<TestResult>& tests) {
    std::vector<TestResult> counted;
    std::copy_if(tests.begin(), tests.end(), std::back_inserter(counted),
                 [](const TestResult& test) { return test.ending != TestEnding::Stopped; });
    return counted;
}

StatisticsOutcome gatherStatistics(const std::string& archivePath, const PracticeLog& log) {
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {StatisticsStatus::OpenFailed, {}, describeOpenFailure(cause)};
    }
    Counter counter;
    std::vector<const LogRow*> changed;
    for (int number = 1; number <= log.dataRowCount(); ++number) {
        const LogRow& row = log.row(number);
        // Saved rows are already archive records, so only unsaved rows are counted from the log.
        if (!isUnsaved(row)) {
            continue;
        }
        counter.count(questionKindOf(row[Column::Question]), dayNumberOfDateText(row[Column::Date]),
                      row[Column::Mark] == engine_texts::rightMark);
        // Changed rows are collected so that the records they replace can be skipped.
        if (row[Column::SaveState] == save_state::changed) {
            changed.push_back(&row);
        }
    }
    // One read transaction, so that every statement sees the same records.
    sqlite::Transaction transaction(store->database());
    if (!transaction.begun()) {
        return {StatisticsStatus::ReadFailed,
                {},
                sqlite::describeFailure(store->database(), "begin transaction")};
    }
    // A changed row counts instead of the record it replaces.
    const std::optional<std::unordered_set<std::int64_t>> replaced =
        recordsReplacedBy(store->database(), changed);
    if (!replaced) {
        return {StatisticsStatus::ReadFailed,
                {},
                sqlite::describeFailure(store->database(), "read replaced records")};
    }
    StatisticsReader reader(store->database(), cause);
    // coverDays runs before the counting so the array is sized once. The chain stops at the first
    // failure, which the reader has already described in cause.
    if (!reader.coverDays(counter) ||
        !reader.countRecords(archive_schema::wrongAnswersForStatistics, false, *replaced,
                             counter) ||
        !reader.countRecords(archive_schema::rightAnswersForStatistics, true, *replaced, counter) ||
        !reader.readTests(counter.statistics().tests)) {
        return {StatisticsStatus::ReadFailed, {}, std::move(cause)};
    }
    // finish runs last, after the tests have been stored in the statistics it moves out.
    return {StatisticsStatus::Built, std::move(counter).finish(), {}};
}

}  // namespace xiaoxi
