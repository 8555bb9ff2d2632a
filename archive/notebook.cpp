#include "archive/notebook.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "archive/archive_store.h"
#include "archive/date_text.h"
#include "archive/unsaved_rows.h"
#include "engine/engine_texts.h"

namespace xiaoxi {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// Before every moment of every day: answers whose date text names no day.
constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
// Below every day number, so that a search from it finds the right answers of every day.
constexpr std::int64_t kBeforeEveryDay = std::numeric_limits<std::int32_t>::min();
// Right answers on this many different days take a question out of the notebook.
constexpr int kDaysToLeave = 2;

// When an answer was given, as the header orders answers.
std::int64_t momentOf(std::optional<std::int64_t> day, std::string_view time) {
    if (!day) {
        return kNoDay;
    }
    return *day * kSecondsPerDay + secondOfDayOfTimeText(time).value_or(0);
}

bool isWrong(std::string_view mark) {
    return mark != engine_texts::rightMark;
}

// A question and its wrong answers so far.
struct Candidate {
    explicit Candidate(std::string text) : question(std::move(text)) {}

    std::string question;
    int wrongCount = 0;
    std::int64_t lastWrong = kNoDay;
    std::optional<std::int64_t> lastWrongDay;
    std::string lastWrongDate;
    std::string heldAnswer;

    // Of answers at the same moment the one counted last stands as the latest.
    void countWrong(std::optional<std::int64_t> day, std::string_view time, std::string_view date,
                    std::string_view held) {
        const std::int64_t moment = momentOf(day, time);
        if (wrongCount == 0 || moment >= lastWrong) {
            lastWrong = moment;
            lastWrongDay = day;
            lastWrongDate = date;
            heldAnswer = held;
        }
        ++wrongCount;
    }
};

class NotebookReader {
public:
    NotebookReader(sqlite3* database, std::string& cause) : database_(database), cause_(cause) {}

    // Counts the archive's wrong answers, passing over the records that
    // unsaved rows stand for.
    bool countSavedWrongs(const std::unordered_set<std::int64_t>& replaced,
                          std::vector<Candidate>& candidates) {
        std::optional<sqlite::Statement> wrongs =
            sqlite::Statement::prepare(database_, archive_schema::wrongAnswersByQuestion);
        if (!wrongs) {
            return fail("prepare reading");
        }
        enum : int { kQuestion, kDay, kTime, kDate, kHeld, kRecord };
        Candidate* current = nullptr;
        sqlite::Step step;
        while ((step = wrongs->step()) == sqlite::Step::Row) {
            if (!replaced.empty() && replaced.count(wrongs->columnInteger(kRecord)) != 0) {
                continue;
            }
            const std::string_view question = wrongs->columnView(kQuestion);
            // Each question's answers come together.
            if (current == nullptr || question != current->question) {
                current = &candidates.emplace_back(std::string(question));
            }
            const std::optional<std::int64_t> day =
                wrongs->columnIsNull(kDay) ? std::nullopt
                                           : std::optional(wrongs->columnInteger(kDay));
            current->countWrong(day, wrongs->columnView(kTime), wrongs->columnView(kDate),
                                wrongs->columnView(kHeld));
        }
        return step == sqlite::Step::Done || fail("read wrong answers");
    }

    // Whether right answers after the latest wrong one stand on enough days;
    // none when the archive could not be read.
    std::optional<bool> leaves(const Candidate& candidate) {
        if (!rights_) {
            rights_ = sqlite::Statement::prepare(database_, archive_schema::rightAnswersFromDay);
            if (!rights_) {
                fail("prepare reading");
                return std::nullopt;
            }
        }
        rights_->reset();
        if (!rights_->bindText(1, candidate.question) ||
            !rights_->bindInteger(2, candidate.lastWrongDay.value_or(kBeforeEveryDay))) {
            fail("read right answers");
            return std::nullopt;
        }
        int days = 0;
        std::optional<std::int64_t> countedDay;
        sqlite::Step step;
        while (days < kDaysToLeave && (step = rights_->step()) == sqlite::Step::Row) {
            const std::int64_t day = rights_->columnInteger(0);
            if (day != countedDay && momentOf(day, rights_->columnView(1)) > candidate.lastWrong) {
                countedDay = day;
                ++days;
            }
        }
        if (days < kDaysToLeave && step != sqlite::Step::Done) {
            fail("read right answers");
            return std::nullopt;
        }
        return days >= kDaysToLeave;
    }

private:
    bool fail(std::string_view step) {
        cause_ = sqlite::describeFailure(database_, step);
        return false;
    }

    sqlite3* database_;
    std::string& cause_;
    std::optional<sqlite::Statement> rights_;
};

// Counts the wrong answers not saved yet with the saved ones of their question.
void countUnsavedWrongs(const std::vector<const LogRow*>& rows,
                        std::vector<Candidate>& candidates) {
    if (rows.empty()) {
        return;
    }
    // Reserved first, so that no candidate moves while the map holds views of its question.
    candidates.reserve(candidates.size() + rows.size());
    std::unordered_map<std::string_view, std::size_t> byQuestion;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        byQuestion.emplace(candidates[i].question, i);
    }
    for (const LogRow* row : rows) {
        const std::string& question = (*row)[Column::Question];
        const auto [found, added] = byQuestion.emplace(question, candidates.size());
        if (added) {
            candidates.emplace_back(question);
        }
        candidates[found->second].countWrong(dayNumberOfDateText((*row)[Column::Date]),
                                             (*row)[Column::Time], (*row)[Column::Date],
                                             (*row)[Column::Record]);
    }
}

}  // namespace

NotebookOutcome buildNotebook(const std::string& archivePath, const PracticeLog& log,
                              const AnswerCipher& cipher) {
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {NotebookStatus::OpenFailed, {}, describeOpenFailure(cause)};
    }
    std::vector<const LogRow*> unsavedWrongs;
    for (int number = 1; number <= log.dataRowCount(); ++number) {
        const LogRow& row = log.row(number);
        if (isUnsaved(row) && isWrong(row[Column::Mark])) {
            unsavedWrongs.push_back(&row);
        }
    }
    // One read transaction, so that every statement sees the same records.
    sqlite::Transaction transaction(store->database());
    if (!transaction.begun()) {
        return {NotebookStatus::ReadFailed,
                {},
                sqlite::describeFailure(store->database(), "begin transaction")};
    }
    // A wrong row not saved yet stands for the record it replaces.
    const std::optional<std::unordered_set<std::int64_t>> replaced =
        recordsReplacedBy(store->database(), unsavedWrongs);
    if (!replaced) {
        return {NotebookStatus::ReadFailed,
                {},
                sqlite::describeFailure(store->database(), "read replaced records")};
    }
    NotebookReader reader(store->database(), cause);
    std::vector<Candidate> candidates;
    if (!reader.countSavedWrongs(*replaced, candidates)) {
        return {NotebookStatus::ReadFailed, {}, std::move(cause)};
    }
    countUnsavedWrongs(unsavedWrongs, candidates);
    std::vector<const Candidate*> staying;
    for (const Candidate& candidate : candidates) {
        const std::optional<bool> leaves = reader.leaves(candidate);
        if (!leaves) {
            return {NotebookStatus::ReadFailed, {}, std::move(cause)};
        }
        if (!*leaves) {
            staying.push_back(&candidate);
        }
    }
    std::sort(staying.begin(), staying.end(), [](const Candidate* a, const Candidate* b) {
        return std::tie(a->lastWrong, a->question) < std::tie(b->lastWrong, b->question);
    });
    // Equal held bytes always hide the same answer, and answers repeat, so
    // each is deciphered once.
    std::unordered_map<std::string_view, std::string> deciphered;
    NotebookOutcome outcome{NotebookStatus::Built, {}, {}};
    outcome.entries.reserve(staying.size());
    for (const Candidate* candidate : staying) {
        auto [expected, added] = deciphered.try_emplace(candidate->heldAnswer);
        if (added) {
            expected->second = cipher.apply(candidate->heldAnswer);
        }
        outcome.entries.push_back({candidate->question, candidate->wrongCount,
                                   candidate->lastWrongDate, expected->second,
                                   candidate->heldAnswer});
    }
    return outcome;
}

}  // namespace xiaoxi
