/*
 * Exercises saveLog, clearArchive and buildNotebook on an archive that is created empty in a
 * temporary folder for each test. The LogSavingTest fixture adds rows to a PracticeLog through
 * answer and marks them corrected through regrade. appendRow puts each new row on top, and a save
 * numbers records from the top row down. The tests check which rows a save writes and how
 * corrected rows find their record. They also check how save states and record numbers change, and
 * that failed opens and refused writes leave the file and the log as they were.
 */
#include "archive/log_saving.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string_view>
#include <tuple>

#include "archive/archive_store.h"
#include "archive/date_search.h"
#include "archive/notebook.h"
#include "engine/answer_cipher.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::fileBytes;
using testing_support::TemporaryFolder;

// Two moments of one day, so rows answered at them share a date text but not a time text.
const LocalDateTime kMorning{2013, 5, 7, 8, 30, 0};
const LocalDateTime kNoon{2013, 5, 7, 12, 0, 0};
// Stands in the held answer column; its zero byte means a column cut short at the first zero would
// fail the record comparisons.
const std::string kHeld("\x9a\x00\x31", 3);
// The rows fillArchive saves, and the length of their questions.
constexpr int kFilledRows = 400;
// 400 questions of over 200 bytes put some 80 KB of text in the archive.
constexpr std::size_t kLongText = 200;

// Each test gets its own folder, and an archive is created empty in it before the test body runs.
class LogSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_EQ(createEmptyArchive(path), CreateArchiveResult::Created);
    }

    // Appends an answered row on top of the log with kHeld as its held answer. Rows answered at
    // the default moment match in question, date and time.
    void answer(const std::string& question, const std::string& typed, const std::string& mark,
                const LocalDateTime& when = kMorning) {
        log.appendRow(question, typed, mark, kHeld, when);
    }

    // The row graded again after it was saved.
    void regrade(int row, const std::string& typed, const std::string& mark) {
        // Does what a correction in the grid does: a new typed answer and mark, plus the save
        // state that tells saveLog to rewrite the row's record.
        log.row(row)[Column::TypedAnswer] = typed;
        log.row(row)[Column::Mark] = mark;
        log.row(row)[Column::SaveState] = save_state::changed;
    }

    // Save states from top to bottom, each followed by |. As the expectations below read, a
    // written row shows 0, a new row 1 and a corrected row 2.
    std::string states() const {
        std::string all;
        for (int i = 1; i <= log.dataRowCount(); ++i) {
            all += log.row(i)[Column::SaveState] + "|";
        }
        return all;
    }

    // The record number each row knows, from the top.
    std::string recordNumbers() const {
        // A row that was never saved shows 0.
        std::string all;
        for (int i = 1; i <= log.dataRowCount(); ++i) {
            all += std::to_string(log.row(i).recordNumber) + "|";
        }
        return all;
    }

    // Reads records 1 to recordCount through a fresh open. A record that fails to read becomes an
    // empty ArchiveRecord, so the comparison fails rather than the list shrinking.
    std::vector<ArchiveRecord> records() const {
        std::optional<ArchiveStore> store = openArchive(path);
        std::vector<ArchiveRecord> all;
        // An open that fails is reported as a test failure and gives no records.
        if (!store) {
            ADD_FAILURE() << "the archive did not open";
            return all;
        }
        for (std::int64_t j = 1; j <= store->recordCount().value_or(0); ++j) {
            all.push_back(store->readRecord(j).value_or(ArchiveRecord{}));
        }
        return all;
    }

    // Saves so many long rows that the archive is far larger than the few pages
    // one more save changes, so a save needs the archive to grow.
    void fillArchive() {
        // All rows are new, so the one save writes all 400 at once.
        for (int i = 0; i < kFilledRows; ++i) {
            answer("填充" + std::to_string(i) + std::string(kLongText, 'x'), "1", "√");
        }
        ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    }

    // Builds the record saveLog should write for such a row, with date and time texts from
    // formatDateTime. Midnight, for one, gives an empty time text.
    static ArchiveRecord recordOf(const std::string& question, const std::string& typed,
                                  const std::string& mark, const LocalDateTime& when = kMorning) {
        const DateTimeText stamp = formatDateTime(when);
        return {question, typed, mark, stamp.date, stamp.time, kHeld};
    }

    TemporaryFolder folder;
    // Built from folder, so folder must stay declared above it.
    const std::string path = folder.file("保存题库.edb");
    PracticeLog log;
};

// The second answer lands on top, so it is saved first and becomes record 1, while the first
// answer becomes record 2.
TEST_F(LogSavingTest, NewRowsBecomeRecordsFromTheTopRowDown) {
    answer("1＋1", "2", "√");
    answer("2＋2", "5", "×", kNoon);
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.status, SaveStatus::Saved);
    // savedRows names the log rows written, counted from 1 at the top.
    EXPECT_EQ(outcome.savedRows, (std::vector<int>{1, 2}));
    EXPECT_EQ(states(), "0|0|");
    EXPECT_EQ(recordNumbers(), "1|2|");
    EXPECT_TRUE(outcome.cause.empty());
    EXPECT_EQ(records(), (std::vector<ArchiveRecord>{recordOf("2＋2", "5", "×", kNoon),
                                                     recordOf("1＋1", "2", "√")}));
}

TEST_F(LogSavingTest, EveryByteOfEveryColumnIsKept) {
    // An empty typed answer, a mark that is neither √ nor ×, and zero and 0xff bytes in the held
    // column all survive. The midnight moment leaves the time text empty.
    log.appendRow("3.5×2", "", "7", std::string("\x00\xff\x00", 3), {2026, 3, 7, 0, 0, 0});
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    EXPECT_EQ(records(), (std::vector<ArchiveRecord>{{"3.5×2", "", "7", "2026年3月7日", "",
                                                      std::string("\x00\xff\x00", 3)}}));
}

// A save writes each record's day, which a correction keeps: the search of
// the day finds them.
TEST_F(LogSavingTest, SavedAndCorrectedRowsAreFoundOnTheirDay) {
    answer("1＋1", "2", "√");
    // Falls on the next day, so the search of kMorning's day must find only the other row.
    answer("2＋2", "5", "×", {2013, 5, 8, 9, 0, 0});
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    // Row 2 is the 1＋1 row, saved on kMorning's day.
    regrade(2, "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    const SearchOutcome found = searchByDate(path, kMorning, kMorning);
    ASSERT_EQ(found.status, SearchStatus::Found);
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_EQ(found.rows.front()[Column::Question], "1＋1");
    // The search reads the corrected answer from the archive, so the rewrite stayed on that day's
    // record.
    EXPECT_EQ(found.rows.front()[Column::TypedAnswer], "3");
}

TEST_F(LogSavingTest, SavingAgainAddsNothing) {
    answer("1＋1", "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    // Every row now has state 0, so nothing is written.
    const SaveOutcome again = saveLog(path, log);
    EXPECT_EQ(again.status, SaveStatus::Saved);
    EXPECT_TRUE(again.savedRows.empty());
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(LogSavingTest, ChangedRowRewritesOnlyAnswerAndMark) {
    answer("6÷3", "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    regrade(1, "2", "√");
    // A cell the rewrite does not touch; the record keeps what it had.
    log.row(1)[Column::Record] = "other";
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.savedRows, std::vector<int>{1});
    EXPECT_EQ(states(), "0|");
    // Question, date, time and held text are unchanged; only the answer and mark are replaced.
    EXPECT_EQ(records(), std::vector<ArchiveRecord>{recordOf("6÷3", "2", "√")});
}

// The same question answered twice within one second gives two records that
// differ in nothing a match could tell apart; a correction still rewrites the
// record of the row corrected, and so does a second correction of it.
TEST_F(LogSavingTest, CorrectionRewritesTheRecordOfItsOwnRow) {
    // Each case corrects one of two twin rows and gives the records expected afterwards, record 1
    // first.
    struct Case {
        int corrected;
        std::vector<ArchiveRecord> expected;
    };
    // Row 1 holds answer 3 and row 2 answer 1, because the later answer lands on top; they become
    // records 1 and 2.
    const Case cases[] = {
        {1, {recordOf("6÷3", "2", "√"), recordOf("6÷3", "1", "×")}},
        {2, {recordOf("6÷3", "3", "×"), recordOf("6÷3", "2", "√")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.corrected));
        // The archive and the log are emptied, so each case starts again from record 1.
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
        log.clear();
        answer("6÷3", "1", "×");
        answer("6÷3", "3", "×");
        ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
        ASSERT_EQ(recordNumbers(), "1|2|");

        // A first correction and then a second one of the same row, each rewriting only that row's
        // record through its kept number.
        regrade(c.corrected, "5", "×");
        EXPECT_EQ(saveLog(path, log).savedRows, std::vector<int>{c.corrected});
        regrade(c.corrected, "2", "√");
        EXPECT_EQ(saveLog(path, log).savedRows, std::vector<int>{c.corrected});
        EXPECT_EQ(states(), "0|0|");
        EXPECT_EQ(recordNumbers(), "1|2|");
        EXPECT_EQ(records(), c.expected);
    }
}

// Row 1 is saved first as record 1. Row 2 is marked corrected but was never saved, so it knows no
// record. It matches record 1 by question, date and time and rewrites its answer and mark, leaving
// one record with answer 3 and mark 2.
TEST_F(LogSavingTest, ChangedRowFindsARecordAddedEarlierInTheSameSave) {
    answer("6÷3", "3", "×");
    answer("6÷3", "1", "×");
    log.row(2)[Column::Mark] = "2";
    log.row(2)[Column::SaveState] = save_state::changed;
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.savedRows, (std::vector<int>{1, 2}));
    EXPECT_EQ(states(), "0|0|");
    EXPECT_EQ(recordNumbers(), "1|1|");
    EXPECT_EQ(records(), std::vector<ArchiveRecord>{recordOf("6÷3", "3", "2")});
}

// A changed row whose record is not known rewrites only a record of exactly
// its question, date and time; with none such it is saved as a record of its
// own, leaving the near miss as it was.
TEST_F(LogSavingTest, ChangedRowWithoutAnExactMatchBecomesANewRecord) {
    // The record already in the archive, which differs from the corrected row only in the one cell
    // each case alters.
    const ArchiveRecord saved = recordOf("6÷3", "3", "×");
    struct NearMiss {
        Column column;
        const char* text;
    };
    // Each case changes one cell: a trailing space, full-width digits, a zero-padded date, an
    // added 0秒, or an empty time.
    const NearMiss misses[] = {
        {Column::Question, "6÷3 "},       {Column::Question, "６÷３"},
        {Column::Date, "2013年05月07日"}, {Column::Date, "2013年5月7日 "},
        {Column::Time, "8时30分0秒"},     {Column::Time, ""},
    };
    for (const NearMiss& miss : misses) {
        SCOPED_TRACE(miss.text);
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
        // The temporary store ends with this statement, so the archive is not held open when
        // saveLog opens it.
        ASSERT_TRUE(openArchive(path)->addRecord(saved));

        PracticeLog changed;
        changed.appendRow("6÷3", "2", "√", kHeld, kMorning);
        // The row has no record number, so only a match by its cells could find a record.
        changed.row(1)[miss.column] = miss.text;
        changed.row(1)[Column::SaveState] = save_state::changed;
        const SaveOutcome outcome = saveLog(path, changed);
        EXPECT_EQ(outcome.status, SaveStatus::Saved);
        EXPECT_EQ(outcome.savedRows, std::vector<int>{1});
        EXPECT_EQ(changed.row(1)[Column::SaveState], save_state::saved);
        // Appended after record 1, which stays untouched.
        EXPECT_EQ(changed.row(1).recordNumber, 2);
        ArchiveRecord added = recordOf("6÷3", "2", "√");
        // The expected new record carries the altered cells as the row had them.
        added.question = changed.row(1)[Column::Question];
        added.date = changed.row(1)[Column::Date];
        added.time = changed.row(1)[Column::Time];
        EXPECT_EQ(records(), (std::vector<ArchiveRecord>{saved, added}));
    }
}

// Records are numbered from 1 again after a clear, so the number a row kept may
// be gone or belong to a record saved since. The correction then becomes a
// record of its own and touches no other.
TEST_F(LogSavingTest, CorrectionAfterAClearBecomesANewRecord) {
    // Each case lists the records added after the clear and before the correction is saved; they
    // take numbers from 1.
    struct Case {
        const char* name;
        std::vector<ArchiveRecord> savedSince;
    };
    // In the third case record 2 is 6÷3 again but at noon, so its time keeps it from matching.
    const Case cases[] = {
        {"NothingSavedSince", {}},
        {"OtherQuestionsTookTheNumbers", {recordOf("7×8", "56", "√"), recordOf("9－4", "5", "√")}},
        {"SameQuestionAtAnotherTime",
         {recordOf("1＋1", "2", "√"), recordOf("6÷3", "1", "×", kNoon)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        answer("6÷3", "3", "×");
        answer("1＋1", "2", "√");
        ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
        {
            std::optional<ArchiveStore> store = openArchive(path);
            ASSERT_TRUE(store);
            for (const ArchiveRecord& record : c.savedSince) {
                ASSERT_TRUE(store->addRecord(record));
            }
        }
        // The rows still carry numbers 1 and 2 from before the clear.
        ASSERT_EQ(recordNumbers(), "1|2|");

        // Row 2 is the 6÷3 row, which held record 2 before the clear.
        regrade(2, "2", "√");
        const SaveOutcome outcome = saveLog(path, log);
        EXPECT_EQ(outcome.status, SaveStatus::Saved);
        EXPECT_EQ(outcome.savedRows, std::vector<int>{2});
        EXPECT_EQ(states(), "0|0|");
        // With two records saved since the clear, the correction becomes record 3.
        const auto added = static_cast<std::int64_t>(c.savedSince.size()) + 1;
        EXPECT_EQ(log.row(2).recordNumber, added);
        std::vector<ArchiveRecord> expected = c.savedSince;
        expected.push_back(recordOf("6÷3", "2", "√"));
        EXPECT_EQ(records(), expected);
        // Leaves the next case an empty archive, so its first save numbers from 1 again.
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
    }
}

TEST_F(LogSavingTest, RowsOfOtherStatesArePassedOver) {
    // Each state is set on the row just added on top, so states() lists them in reverse. None of
    // them is the new or corrected state, so nothing is written.
    for (const char* state : {"0", "", "3", "01"}) {
        answer(std::string("题") + state, "1", "√");
        log.row(1)[Column::SaveState] = state;
    }
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.status, SaveStatus::Saved);
    EXPECT_TRUE(outcome.savedRows.empty());
    // The states are left exactly as set, the empty one included.
    EXPECT_EQ(states(), "01|3||0|");
    EXPECT_TRUE(records().empty());
}

TEST_F(LogSavingTest, EmptyLogLeavesTheArchiveAsItWas) {
    // A save with nothing to write must not change a single byte of the file.
    const std::string before = fileBytes(path);
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.status, SaveStatus::Saved);
    EXPECT_TRUE(outcome.savedRows.empty());
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(LogSavingTest, UnopenableArchiveChangesNoState) {
    answer("6÷3", "3", "×");
    answer("1＋1", "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    answer("2＋2", "4", "√");
    // Row 1 is now new, row 2 is saved as record 1, and row 3 is corrected with record 2.
    regrade(3, "2", "√");

    const std::string missing = folder.file("无此文件.edb");
    const SaveOutcome ofMissing = saveLog(missing, log);
    EXPECT_EQ(ofMissing.status, SaveStatus::OpenFailed);
    EXPECT_EQ(ofMissing.cause, "open archive: file is missing");
    // A failed save must not create the archive.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(states(), "1|0|2|");

    // Held open until the test ends, so every later open of this archive fails as in use.
    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    const SaveOutcome ofInUse = saveLog(path, log);
    EXPECT_EQ(ofInUse.status, SaveStatus::OpenFailed);
    EXPECT_EQ(ofInUse.cause, "open archive: in use by another program");
    EXPECT_EQ(states(), "1|0|2|");
    // The new row still has no record number.
    EXPECT_EQ(recordNumbers(), "0|1|2|");
}

TEST_F(LogSavingTest, ClearDeletesEveryRecordAndLeavesTheLog) {
    answer("6÷3", "3", "×");
    answer("1＋1", "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    // Set beforehand, so the check shows that a clear which succeeds empties it.
    std::string cause = "not cleared";
    EXPECT_EQ(clearArchive(path, &cause), ClearOutcome::Cleared);
    EXPECT_EQ(cause, "");
    EXPECT_TRUE(records().empty());
    // Clearing an archive that is already empty also succeeds.
    EXPECT_EQ(clearArchive(path), ClearOutcome::Cleared);
    // A clear touches only the archive; the log's rows keep state 0.
    EXPECT_EQ(states(), "0|0|");
}

TEST_F(LogSavingTest, ClearOfAnUnopenableArchiveFailsToOpen) {
    std::string cause;
    EXPECT_EQ(clearArchive(folder.file("无此文件.edb"), &cause), ClearOutcome::OpenFailed);
    EXPECT_EQ(cause, "open archive: file is missing");
    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    EXPECT_EQ(clearArchive(path, &cause), ClearOutcome::OpenFailed);
    EXPECT_EQ(cause, "open archive: in use by another program");
}

// Writes fail for real when the process may not make files larger than a
// limit, which holds for root as well.
using testing_support::hasHotJournal;
using testing_support::kChildNoLimit;
using testing_support::kChildPassed;
using testing_support::runWithFileSizeLimit;
// Exit codes the child returns for each kind of failed check.
constexpr int kChildWrongOutcome = 1;
constexpr int kChildStatesChanged = 2;
constexpr int kChildCauseUnnamed = 4;
// A limit of one byte, so any write that would take the archive past its first byte is refused.
constexpr rlim_t kNothingMayBeWritten = 1;

// The cause names the step and SQLite's message for a write the system
// refused. Any other cause is shown, since the child's result is only its exit code.
bool namesAFailedWrite(const std::string& cause, std::string_view step) {
    const auto says = [&cause](const char* message) {
        return cause.find(message) != std::string::npos;
    };
    // The cause must begin with the step and a colon, and it must carry SQLite's text for an I/O
    // error or for a full disk; either one counts as the refused write.
    const bool named = cause.starts_with(std::string(step) + ": ") &&
                       (says(sqlite3_errstr(SQLITE_IOERR)) || says(sqlite3_errstr(SQLITE_FULL)));
    if (!named) {
        std::fprintf(stderr, "cause: %s\n", cause.c_str());
    }
    return named;
}

// One way a save's write is refused: the limit, the rows the save adds, and the step the cause
// must name.
struct FailingWrite {
    const char* name;
    // Where the file size limit lies, given the archive's size.
    rlim_t (*limit)(rlim_t archiveSize);
    // The save adds this many new rows, each with a question of about this many bytes.
    int newRows;
    std::size_t questionBytes;
    // The step the cause names.
    const char* failingStep;

    // Names the case by its name in gtest output.
    friend void PrintTo(const FailingWrite& failing, std::ostream* out) { *out << failing.name; }
};

// Runs the save tests' fixture once for each FailingWrite.
class FailedWriteTest : public LogSavingTest, public ::testing::WithParamInterface<FailingWrite> {
protected:
    rlim_t limit() const {
        // Worked out from the archive as the test body has left it, just before the limited run
        // starts.
        return GetParam().limit(static_cast<rlim_t>(std::filesystem::file_size(path)));
    }
};

TEST_P(FailedWriteTest, SaveLeavesTheFileAndEveryRowAsTheyWere) {
    // The filled archive, one saved row to correct, and then the new rows make a save that must
    // both add and rewrite records.
    fillArchive();
    answer("6÷3", "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    // Row 1 is the 6÷3 row saved just above, now corrected.
    regrade(1, "2", "√");
    for (int i = 0; i < GetParam().newRows; ++i) {
        answer("新题" + std::to_string(i) + std::string(GetParam().questionBytes, 'y'), "1", "√");
    }
    // Snapshots taken before the refused save, for comparison after it.
    const std::string statesBefore = states();
    const std::string numbersBefore = recordNumbers();
    const std::vector<ArchiveRecord> saved = records();
    const std::string fileBefore = fileBytes(path);

    // Everything the refused save might change in the log is checked inside the callback, whose
    // return value becomes the child's exit code.
    const int child = runWithFileSizeLimit(limit(), [&] {
        const SaveOutcome outcome = saveLog(path, log);
        // A refused write must fail the whole save, and no row may be reported as saved.
        if (outcome.status != SaveStatus::WriteFailed || !outcome.savedRows.empty()) {
            return kChildWrongOutcome;
        }
        if (!namesAFailedWrite(outcome.cause, GetParam().failingStep)) {
            return kChildCauseUnnamed;
        }
        // Save states and record numbers must be as before, so a retry writes the same rows again.
        return states() == statesBefore && recordNumbers() == numbersBefore ? kChildPassed
                                                                            : kChildStatesChanged;
    });
    // A system that will not set the limit makes the test skip rather than fail.
    if (child == kChildNoLimit) {
        GTEST_SKIP() << "the file size limit cannot be set";
    }
    ASSERT_EQ(child, kChildPassed);
    // Read before anything opens the archive again, which would mend it.
    EXPECT_EQ(fileBytes(path), fileBefore);
    // No journal may be left for a later open to play back.
    EXPECT_FALSE(hasHotJournal(path));
    EXPECT_EQ(records(), saved);

    // Without the limit the same log saves fully. The new rows add records and the correction
    // rewrites one, so the count grows by exactly newRows.
    const SaveOutcome retried = saveLog(path, log);
    EXPECT_EQ(retried.status, SaveStatus::Saved);
    EXPECT_EQ(records().size(), saved.size() + GetParam().newRows);
}

// A save of many rows outgrows SQLite's page cache (2 MiB unless set
// otherwise), so pages reach the archive file before the commit; the write
// refused then leaves half a save in it, and SQLite counts its transaction as
// ended.
constexpr int kRowsBeyondTheCache = 2000;
// 2000 questions of 4000 bytes come to about 8 MB, well past a 2 MiB cache.
constexpr std::size_t kQuestionBeyondTheCache = 4000;
// Lets the file grow by one 4096-byte page before writes are refused.
constexpr rlim_t kPageBytes = 4096;

// A one-byte limit refuses the first insert. A limit at the archive's size lets inserts sit in the
// cache and refuses the commit that grows the file. One page more lets pages spill into the file
// and refuses a later insert.
INSTANTIATE_TEST_SUITE_P(
    Archive, FailedWriteTest,
    ::testing::Values(FailingWrite{"AtTheFirstWrite", [](rlim_t) { return kNothingMayBeWritten; },
                                   kFilledRows, kLongText, "insert record"},
                      FailingWrite{"WhenTheArchiveGrows", [](rlim_t size) { return size; },
                                   kFilledRows, kLongText, "commit"},
                      FailingWrite{"AfterPagesReachedTheFile",
                                   [](rlim_t size) { return size + kPageBytes; },
                                   kRowsBeyondTheCache, kQuestionBeyondTheCache, "insert record"}),
    [](const ::testing::TestParamInfo<FailingWrite>& info) { return info.param.name; });

// One way a clear's write is refused: the limit and the step the cause must name.
struct FailingClear {
    const char* name;
    rlim_t (*limit)(rlim_t archiveSize);
    const char* failingStep;

    friend void PrintTo(const FailingClear& failing, std::ostream* out) { *out << failing.name; }
};

class FailedClearTest : public LogSavingTest, public ::testing::WithParamInterface<FailingClear> {
protected:
    rlim_t limit() const {
        return GetParam().limit(static_cast<rlim_t>(std::filesystem::file_size(path)));
    }
};

TEST_P(FailedClearTest, ClearIsReportedAndLeavesTheFileAsItWas) {
    fillArchive();
    const std::vector<ArchiveRecord> saved = records();
    const std::string fileBefore = fileBytes(path);
    // Runs the clear under the limit; a clear that succeeds, or that fails in another way, gives
    // kChildWrongOutcome.
    const int child = runWithFileSizeLimit(limit(), [&] {
        std::string cause;
        if (clearArchive(path, &cause) != ClearOutcome::ClearFailed) {
            return kChildWrongOutcome;
        }
        return namesAFailedWrite(cause, GetParam().failingStep) ? kChildPassed : kChildCauseUnnamed;
    });
    if (child == kChildNoLimit) {
        GTEST_SKIP() << "the file size limit cannot be set";
    }
    ASSERT_EQ(child, kChildPassed);
    // The refused clear leaves every byte and every record as it was.
    EXPECT_EQ(fileBytes(path), fileBefore);
    EXPECT_FALSE(hasHotJournal(path));
    EXPECT_EQ(records(), saved);
    // Without the limit the clear succeeds, so the refused one left nothing that blocks a later
    // clear.
    EXPECT_EQ(clearArchive(path), ClearOutcome::Cleared);
}

// A one-byte limit refuses the clear's first write, which the cause names as deleting the records.
INSTANTIATE_TEST_SUITE_P(
    Archive, FailedClearTest,
    ::testing::Values(FailingClear{"AtTheFirstWrite", [](rlim_t) { return kNothingMayBeWritten; },
                                   "delete records"},
                      // Clearing journals every page of the records: the journal's first
                      // pages are written, the rest refused.
                      FailingClear{"PartWayThroughTheJournal", [](rlim_t size) { return size / 2; },
                                   "delete records"}),
    [](const ::testing::TestParamInfo<FailingClear>& info) { return info.param.name; });

// The wrong-answer notebook, built from the saved records and the log's rows
// not saved yet.
class NotebookTest : public LogSavingTest {
protected:
    // So many days after the first of March 2026, at the hour.
    static LocalDateTime dayAt(int day, int hour = 9, int minute = 0, int second = 0) {
        // dayAt(0) is 1 March 2026, so dayAt(1) falls on 2026年3月2日, the date the listings show.
        const std::chrono::year_month_day date{
            std::chrono::sys_days(std::chrono::year(2026) / std::chrono::March / 1) +
            std::chrono::days(day)};
        return {static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())),
                hour,
                minute,
                second};
    }

    // The held text stored for an expected answer, made with AnswerCipher.
    static std::string held(const std::string& expected) { return AnswerCipher().apply(expected); }

    // Built from the archive on disk together with the fixture's log.
    NotebookOutcome notebook() const { return buildNotebook(path, log); }

    // The question, its wrong count and its last wrong date of each entry.
    std::string listing() const {
        // Also expects the build to succeed, and prints its cause if it does not.
        const NotebookOutcome built = notebook();
        EXPECT_EQ(built.status, NotebookStatus::Built) << built.cause;
        std::string all;
        for (const NotebookEntry& entry : built.entries) {
            all += entry.question + ":" + std::to_string(entry.wrongCount) + "@" +
                   entry.lastWrongDate + " ";
        }
        return all;
    }
};

// One answer in a case: the days after 1 March 2026, the hour, the mark given, and whether the
// answer is saved before the notebook is built.
struct GivenAnswer {
    int day;
    int hour;
    const char* mark;
    bool saved;
};

// One question, 6÷3, answered in several patterns. A case's count is its number of wrong answers,
// saved or not, and no count means the question has left the notebook.
TEST_F(NotebookTest, QuestionStaysUntilRightOnTwoDifferentDaysAfterItsLatestWrongAnswer) {
    constexpr bool kSaved = true;
    constexpr bool kUnsaved = false;
    struct Case {
        const char* name;
        std::vector<GivenAnswer> answers;
        // Nothing: not in the notebook.
        std::optional<int> wrongCount;
    };
    // A mark that is not √, such as 19, counts as wrong. In RightEarlierOnTheDayOfTheWrong the
    // right answer at 9 comes before the wrong one at 10, so only day 2 follows the wrong, and one
    // day is too few.
    const Case cases[] = {
        {"WrongYesterday", {{-1, 9, "×", kSaved}}, 1},
        {"MarkedWithTheExpectedAnswer", {{-1, 9, "19", kSaved}}, 1},
        {"RightOnTwoLaterDays",
         {{1, 9, "×", kSaved}, {2, 9, "√", kSaved}, {3, 9, "√", kSaved}},
         std::nullopt},
        {"RightTwiceOnOneDay", {{1, 9, "×", kSaved}, {2, 9, "√", kSaved}, {2, 15, "√", kSaved}}, 1},
        {"WrongAgainAfterLeaving",
         {{1, 9, "×", kSaved}, {2, 9, "√", kSaved}, {3, 9, "√", kSaved}, {4, 9, "×", kSaved}},
         2},
        {"RightOnceAfterComingBack",
         {{1, 9, "×", kSaved},
          {2, 9, "√", kSaved},
          {3, 9, "√", kSaved},
          {4, 9, "×", kSaved},
          {5, 9, "√", kSaved}},
         2},
        {"RightLaterOnTheDayOfTheWrong",
         {{1, 9, "×", kSaved}, {1, 10, "√", kSaved}, {2, 9, "√", kSaved}},
         std::nullopt},
        {"RightEarlierOnTheDayOfTheWrong",
         {{1, 10, "×", kSaved}, {1, 9, "√", kSaved}, {2, 9, "√", kSaved}},
         1},
        {"RightOnlyBeforeTheWrong",
         {{1, 9, "√", kSaved}, {2, 9, "√", kSaved}, {3, 9, "×", kSaved}},
         1},
        {"NeverWrong", {{1, 9, "√", kSaved}, {2, 9, "√", kUnsaved}}, std::nullopt},
        {"UnsavedWrong", {{1, 9, "×", kUnsaved}}, 1},
        {"UnsavedWrongAfterLeaving",
         {{1, 9, "×", kSaved}, {2, 9, "√", kSaved}, {3, 9, "√", kSaved}, {4, 9, "×", kUnsaved}},
         2},
        {"UnsavedRightDoesNotCount",
         {{1, 9, "×", kSaved}, {2, 9, "√", kSaved}, {3, 9, "√", kUnsaved}},
         1},
        {"UnsavedRightsOnTwoDaysDoNotCount",
         {{1, 9, "×", kSaved}, {2, 9, "√", kUnsaved}, {3, 9, "√", kUnsaved}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
        log.clear();
        // The saved answers stay in the log, saved, as after a save.
        for (const bool saved : {kSaved, kUnsaved}) {
            for (const GivenAnswer& given : c.answers) {
                if (given.saved == saved) {
                    log.appendRow("6÷3", "1", given.mark, held("2"), dayAt(given.day, given.hour));
                }
            }
            if (saved) {
                ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
            }
        }
        const NotebookOutcome built = notebook();
        EXPECT_EQ(built.status, NotebookStatus::Built);
        // With no count, the question must not appear at all.
        if (!c.wrongCount) {
            EXPECT_TRUE(built.entries.empty());
            continue;
        }
        ASSERT_EQ(built.entries.size(), 1u);
        EXPECT_EQ(built.entries.front().question, "6÷3");
        EXPECT_EQ(built.entries.front().wrongCount, *c.wrongCount);
    }
}

// The same text asked with other kept decimals is the same question; the
// entry offers what its latest wrong answer expected.
TEST_F(NotebookTest, EntryTellsItsLatestWrongAnswer) {
    // Three wrong answers of 1÷3. The latest in time is the second one appended, on day 3 at 8:30;
    // it expected 0.333 and fell on 2026年3月4日.
    log.appendRow("1÷3", "0.3", "×", held("0.33"), dayAt(1));
    log.appendRow("1÷3", "0.33", "×", held("0.333"), dayAt(3, 8, 30));
    log.appendRow("1÷3", "0.3", "×", held("0.33"), dayAt(2));
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    const NotebookOutcome built = notebook();
    ASSERT_EQ(built.status, NotebookStatus::Built);
    // Question, wrong count and last wrong date, then the expected answer as text and in its held
    // form.
    const NotebookEntry expected{"1÷3", 3, "2026年3月4日", "0.333", held("0.333")};
    EXPECT_EQ(built.entries, std::vector<NotebookEntry>{expected});
}

// Entries go by the moment of their latest wrong answer. The unsaved 题丁 on day 1 comes first, and
// 题丙 at 9 comes before 题乙 at 10 on the same day. 题乙's unsaved right answer on day 6 does not
// remove it.
TEST_F(NotebookTest, LongestAgoFirst) {
    log.appendRow("题甲", "1", "×", held("2"), dayAt(5));
    log.appendRow("题乙", "1", "×", held("2"), dayAt(2, 10));
    log.appendRow("题丙", "1", "×", held("2"), dayAt(2, 9));
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    log.appendRow("题丁", "1", "×", held("2"), dayAt(1));
    log.appendRow("题乙", "2", "√", held("2"), dayAt(6));
    EXPECT_EQ(listing(),
              "题丁:1@2026年3月2日 题丙:1@2026年3月3日 题乙:1@2026年3月3日 题甲:1@2026年3月6日 ");
}

// A corrected row not saved yet stands for its record when it is still wrong,
// and leaves the record's wrong answer standing when it is right.
TEST_F(NotebookTest, CorrectionCountsOnceAndOnlyOnceSaved) {
    // Saved wrong on day 1, that is 2026年3月2日.
    answer("6÷3", "3", "×", dayAt(1));
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    // Still wrong after the correction; the row stands for its record, so the count stays 1 rather
    // than 2.
    regrade(1, "5", "×");
    EXPECT_EQ(listing(), "6÷3:1@2026年3月2日 ");
    // Now right, but the record still says wrong until the save, so the entry stays.
    regrade(1, "2", "√");
    EXPECT_EQ(listing(), "6÷3:1@2026年3月2日 ");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    // Once saved, the record is right and no wrong answer remains.
    EXPECT_EQ(listing(), "");
}

// After a clear the record numbers start again: a corrected row from before
// stands for its own answer, not for the new answer that took its number.
TEST_F(NotebookTest, CorrectedRowFromBeforeAClearHidesNoNewAnswer) {
    // Saved as record 1, and then the archive is cleared.
    answer("2＋3", "4", "×", dayAt(1));
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
    answer("2＋3", "6", "×", dayAt(4));
    // The new answer, now on top as row 1, is saved as record 1 too, so both rows share the
    // number.
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    ASSERT_EQ(log.row(1).recordNumber, log.row(2).recordNumber);
    // The corrected old row counts as its own wrong answer on day 1, beside record 1's wrong on
    // day 4. That gives 2 wrongs and 2026年3月5日 as the last wrong date.
    regrade(2, "7", "×");
    EXPECT_EQ(listing(), "2＋3:2@2026年3月5日 ");
}

// The saved right answer a correction turned wrong no longer counts as right.
TEST_F(NotebookTest, RightAnswerCorrectedToAWrongOneIsWrongAtOnce) {
    // Row 1 is the day 1 answer and row 2 the day 2 one; both are right and saved.
    answer("6÷3", "2", "√", dayAt(2));
    answer("6÷3", "2", "√", dayAt(1));
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    EXPECT_EQ(listing(), "");
    // Turning day 1 wrong leaves only day 2's right answer after it, one day short of leaving the
    // notebook.
    regrade(1, "3", "×");
    EXPECT_EQ(listing(), "6÷3:1@2026年3月2日 ");
}

// A date text not in the program's form names no day: a wrong answer with one
// lies before every day, and a right answer with one counts for no day.
TEST_F(NotebookTest, DateTextsInOtherFormsNameNoDay) {
    // Records go straight into the archive, so their date texts are stored as given.
    const std::string dayOne = formatDateTime(dayAt(1)).date;
    const std::string dayTwo = formatDateTime(dayAt(2)).date;
    const std::string otherForm = "2026年03月05日";
    {
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        // 题甲's only wrong answer names no day, so both right days follow it and it leaves. 题乙's
        // right answer in the other form counts for no day, which leaves it one day. 题丙 stays; it
        // lies before every day, so it is listed first, with its date text as stored.
        for (const ArchiveRecord& record : std::vector<ArchiveRecord>{
                 {"题甲", "1", "×", otherForm, "9时", held("2")},
                 {"题甲", "2", "√", dayOne, "9时", held("2")},
                 {"题甲", "2", "√", dayTwo, "9时", held("2")},
                 {"题乙", "1", "×", dayOne, "9时", held("2")},
                 {"题乙", "2", "√", dayTwo, "9时", held("2")},
                 {"题乙", "2", "√", otherForm, "9时", held("2")},
                 {"题丙", "1", "×", otherForm, "9时", held("2")},
             }) {
            ASSERT_TRUE(store->addRecord(record));
        }
    }
    EXPECT_EQ(listing(), "题丙:1@2026年03月05日 题乙:1@2026年3月2日 ");
}

TEST_F(NotebookTest, UnopenableArchiveIsAnOpenFailureWithItsCause) {
    log.appendRow("6÷3", "1", "×", held("2"), dayAt(1));
    // The log's unsaved wrong answer gives no entry when the archive cannot be opened.
    const NotebookOutcome ofMissing = buildNotebook(folder.file("无此文件.edb"), log);
    EXPECT_EQ(ofMissing.status, NotebookStatus::OpenFailed);
    EXPECT_EQ(ofMissing.cause, "open archive: file is missing");
    EXPECT_TRUE(ofMissing.entries.empty());
}

// The notebook of many answers, found the plain way: every answer of each
// question in a list, the latest wrong one, and the days with a right answer
// after it. Each answer is at a moment of its own.
TEST_F(NotebookTest, MatchesAPlainReadingOfEveryAnswer) {
    constexpr int kQuestions = 12;
    constexpr int kAnswers = 600;
    constexpr int kDays = 20;
    // A fixed seed, so every run builds the same answers.
    std::mt19937 generator(20260307);
    const auto below = [&generator](int bound) {
        return std::uniform_int_distribution<int>(0, bound - 1)(generator);
    };
    struct Given {
        int question;
        std::tuple<int, int, int> moment;
        bool right;
        bool saved;
    };
    std::vector<Given> given;
    std::set<std::tuple<int, int, int>> moments;
    // Draws moments until 600 distinct ones are found, so no two answers tie in time.
    while (std::ssize(given) < kAnswers) {
        const std::tuple<int, int, int> moment{below(kDays), below(24), below(60)};
        if (moments.insert(moment).second) {
            // Each answer is right three times in four and saved four times in five.
            given.push_back({below(kQuestions), moment, below(4) != 0, below(5) != 0});
        }
    }
    const auto question = [](int number) { return "题" + std::to_string(number); };
    const auto whenOf = [](const std::tuple<int, int, int>& moment) {
        return dayAt(std::get<0>(moment), std::get<1>(moment), std::get<2>(moment));
    };
    // Day times 100 plus hour: an answer on day 3 at hour 8 expects 308.
    const auto expectedOf = [](const Given& answer) {
        return std::to_string(std::get<0>(answer.moment) * 100 + std::get<1>(answer.moment));
    };
    // Saved answers first, then the unsaved ones on top, as the tests above do.
    for (const bool saved : {true, false}) {
        for (const Given& answer : given) {
            if (answer.saved == saved) {
                log.appendRow(question(answer.question), "1", answer.right ? "√" : "×",
                              held(expectedOf(answer)), whenOf(answer.moment));
            }
        }
        if (saved) {
            ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
        }
    }

    std::vector<std::pair<std::tuple<int, int, int>, NotebookEntry>> reference;
    for (int q = 0; q < kQuestions; ++q) {
        // The latest wrong answer and the count of wrongs take saved and unsaved answers alike.
        const Given* latestWrong = nullptr;
        int wrongs = 0;
        for (const Given& answer : given) {
            if (answer.question == q && !answer.right) {
                ++wrongs;
                if (latestWrong == nullptr || answer.moment > latestWrong->moment) {
                    latestWrong = &answer;
                }
            }
        }
        if (latestWrong == nullptr) {
            continue;
        }
        std::set<int> rightDays;
        for (const Given& answer : given) {
            // Only saved right answers after the latest wrong one count, each day once.
            if (answer.question == q && answer.right && answer.saved &&
                answer.moment > latestWrong->moment) {
                rightDays.insert(std::get<0>(answer.moment));
            }
        }
        // Fewer than two such days keeps the question in the notebook.
        if (rightDays.size() < 2) {
            reference.push_back(
                {latestWrong->moment,
                 {question(q), wrongs, formatDateTime(whenOf(latestWrong->moment)).date,
                  expectedOf(*latestWrong), held(expectedOf(*latestWrong))}});
        }
    }
    // Tuples compare by day, then hour, then minute, which orders them as dayAt does, longest ago
    // first.
    std::sort(reference.begin(), reference.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<NotebookEntry> expected;
    for (const auto& [moment, entry] : reference) {
        expected.push_back(entry);
    }
    // The seed must give both kept and dropped questions, or the comparison would test only one
    // side.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), static_cast<std::size_t>(kQuestions));
    EXPECT_EQ(notebook().entries, expected);
}

}  // namespace
}  // namespace xiaoxi
