#include "archive/log_saving.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "archive/archive_store.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::fileBytes;
using testing_support::TemporaryFolder;

const LocalDateTime kMorning{2013, 5, 7, 8, 30, 0};
const LocalDateTime kNoon{2013, 5, 7, 12, 0, 0};
const std::string kHeld("\x9a\x00\x31", 3);
// The rows fillArchive saves, and the length of their questions.
constexpr int kFilledRows = 400;
constexpr std::size_t kLongText = 200;

class LogSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_EQ(createEmptyArchive(path), CreateArchiveResult::Created);
    }

    void answer(const std::string& question, const std::string& typed, const std::string& mark,
                const LocalDateTime& when = kMorning) {
        log.appendRow(question, typed, mark, kHeld, when);
    }

    // The row graded again after it was saved.
    void regrade(int row, const std::string& typed, const std::string& mark) {
        log.row(row)[Column::TypedAnswer] = typed;
        log.row(row)[Column::Mark] = mark;
        log.row(row)[Column::SaveState] = save_state::changed;
    }

    std::string states() const {
        std::string all;
        for (int i = 1; i <= log.dataRowCount(); ++i) {
            all += log.row(i)[Column::SaveState] + "|";
        }
        return all;
    }

    // The record number each row knows, from the top.
    std::string recordNumbers() const {
        std::string all;
        for (int i = 1; i <= log.dataRowCount(); ++i) {
            all += std::to_string(log.row(i).recordNumber) + "|";
        }
        return all;
    }

    std::vector<ArchiveRecord> records() const {
        std::optional<ArchiveStore> store = openArchive(path);
        std::vector<ArchiveRecord> all;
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
        for (int i = 0; i < kFilledRows; ++i) {
            answer("填充" + std::to_string(i) + std::string(kLongText, 'x'), "1", "√");
        }
        ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    }

    static ArchiveRecord recordOf(const std::string& question, const std::string& typed,
                                  const std::string& mark, const LocalDateTime& when = kMorning) {
        const DateTimeText stamp = formatDateTime(when);
        return {question, typed, mark, stamp.date, stamp.time, kHeld};
    }

    TemporaryFolder folder;
    const std::string path = folder.file("保存题库.edb");
    PracticeLog log;
};

TEST_F(LogSavingTest, NewRowsBecomeRecordsFromTheTopRowDown) {
    answer("1＋1", "2", "√");
    answer("2＋2", "5", "×", kNoon);
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.status, SaveStatus::Saved);
    EXPECT_EQ(outcome.savedRows, (std::vector<int>{1, 2}));
    EXPECT_EQ(states(), "0|0|");
    EXPECT_EQ(recordNumbers(), "1|2|");
    EXPECT_TRUE(outcome.cause.empty());
    EXPECT_EQ(records(), (std::vector<ArchiveRecord>{recordOf("2＋2", "5", "×", kNoon),
                                                     recordOf("1＋1", "2", "√")}));
}

TEST_F(LogSavingTest, EveryByteOfEveryColumnIsKept) {
    log.appendRow("3.5×2", "", "7", std::string("\x00\xff\x00", 3), {2026, 3, 7, 0, 0, 0});
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    EXPECT_EQ(records(), (std::vector<ArchiveRecord>{{"3.5×2", "", "7", "2026年3月7日", "",
                                                      std::string("\x00\xff\x00", 3)}}));
}

TEST_F(LogSavingTest, SavingAgainAddsNothing) {
    answer("1＋1", "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    const SaveOutcome again = saveLog(path, log);
    EXPECT_EQ(again.status, SaveStatus::Saved);
    EXPECT_TRUE(again.savedRows.empty());
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(LogSavingTest, ChangedRowRewritesOnlyAnswerAndMark) {
    answer("6÷3", "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    regrade(1, "2", "√");
    log.row(1)[Column::Record] = "other";
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.savedRows, std::vector<int>{1});
    EXPECT_EQ(states(), "0|");
    EXPECT_EQ(records(), std::vector<ArchiveRecord>{recordOf("6÷3", "2", "√")});
}

// The same question answered twice within one second gives two records that
// differ in nothing a match could tell apart; a correction still rewrites the
// record of the row corrected, and so does a second correction of it.
TEST_F(LogSavingTest, CorrectionRewritesTheRecordOfItsOwnRow) {
    struct Case {
        int corrected;
        std::vector<ArchiveRecord> expected;
    };
    const Case cases[] = {
        {1, {recordOf("6÷3", "2", "√"), recordOf("6÷3", "1", "×")}},
        {2, {recordOf("6÷3", "3", "×"), recordOf("6÷3", "2", "√")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.corrected));
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
        log.clear();
        answer("6÷3", "1", "×");
        answer("6÷3", "3", "×");
        ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
        ASSERT_EQ(recordNumbers(), "1|2|");

        regrade(c.corrected, "5", "×");
        EXPECT_EQ(saveLog(path, log).savedRows, std::vector<int>{c.corrected});
        regrade(c.corrected, "2", "√");
        EXPECT_EQ(saveLog(path, log).savedRows, std::vector<int>{c.corrected});
        EXPECT_EQ(states(), "0|0|");
        EXPECT_EQ(recordNumbers(), "1|2|");
        EXPECT_EQ(records(), c.expected);
    }
}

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
    const ArchiveRecord saved = recordOf("6÷3", "3", "×");
    struct NearMiss {
        Column column;
        const char* text;
    };
    const NearMiss misses[] = {
        {Column::Question, "6÷3 "},       {Column::Question, "６÷３"},
        {Column::Date, "2013年05月07日"}, {Column::Date, "2013年5月7日 "},
        {Column::Time, "8时30分0秒"},     {Column::Time, ""},
    };
    for (const NearMiss& miss : misses) {
        SCOPED_TRACE(miss.text);
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
        ASSERT_TRUE(openArchive(path)->addRecord(saved));

        PracticeLog changed;
        changed.appendRow("6÷3", "2", "√", kHeld, kMorning);
        changed.row(1)[miss.column] = miss.text;
        changed.row(1)[Column::SaveState] = save_state::changed;
        const SaveOutcome outcome = saveLog(path, changed);
        EXPECT_EQ(outcome.status, SaveStatus::Saved);
        EXPECT_EQ(outcome.savedRows, std::vector<int>{1});
        EXPECT_EQ(changed.row(1)[Column::SaveState], save_state::saved);
        EXPECT_EQ(changed.row(1).recordNumber, 2);
        ArchiveRecord added = recordOf("6÷3", "2", "√");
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
    struct Case {
        const char* name;
        std::vector<ArchiveRecord> savedSince;
    };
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
        ASSERT_EQ(recordNumbers(), "1|2|");

        regrade(2, "2", "√");
        const SaveOutcome outcome = saveLog(path, log);
        EXPECT_EQ(outcome.status, SaveStatus::Saved);
        EXPECT_EQ(outcome.savedRows, std::vector<int>{2});
        EXPECT_EQ(states(), "0|0|");
        const auto added = static_cast<std::int64_t>(c.savedSince.size()) + 1;
        EXPECT_EQ(log.row(2).recordNumber, added);
        std::vector<ArchiveRecord> expected = c.savedSince;
        expected.push_back(recordOf("6÷3", "2", "√"));
        EXPECT_EQ(records(), expected);
        ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
    }
}

TEST_F(LogSavingTest, RowsOfOtherStatesArePassedOver) {
    for (const char* state : {"0", "", "3", "01"}) {
        answer(std::string("题") + state, "1", "√");
        log.row(1)[Column::SaveState] = state;
    }
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.status, SaveStatus::Saved);
    EXPECT_TRUE(outcome.savedRows.empty());
    EXPECT_EQ(states(), "01|3||0|");
    EXPECT_TRUE(records().empty());
}

TEST_F(LogSavingTest, EmptyLogLeavesTheArchiveAsItWas) {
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
    regrade(3, "2", "√");

    const std::string missing = folder.file("无此文件.edb");
    const SaveOutcome ofMissing = saveLog(missing, log);
    EXPECT_EQ(ofMissing.status, SaveStatus::OpenFailed);
    EXPECT_EQ(ofMissing.cause, "open archive: file is missing");
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(states(), "1|0|2|");

    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    const SaveOutcome ofInUse = saveLog(path, log);
    EXPECT_EQ(ofInUse.status, SaveStatus::OpenFailed);
    EXPECT_EQ(ofInUse.cause, "open archive: in use by another program");
    EXPECT_EQ(states(), "1|0|2|");
    EXPECT_EQ(recordNumbers(), "0|1|2|");
}

TEST_F(LogSavingTest, ClearDeletesEveryRecordAndLeavesTheLog) {
    answer("6÷3", "3", "×");
    answer("1＋1", "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    std::string cause = "not cleared";
    EXPECT_EQ(clearArchive(path, &cause), ClearOutcome::Cleared);
    EXPECT_EQ(cause, "");
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(clearArchive(path), ClearOutcome::Cleared);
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
// limit, which holds for root as well. The limit is set in a child process so
// that the test runner keeps its own.
constexpr int kChildPassed = 0;
constexpr int kChildWrongOutcome = 1;
constexpr int kChildStatesChanged = 2;
constexpr int kChildNoLimit = 3;
constexpr int kChildCauseUnnamed = 4;
constexpr rlim_t kNothingMayBeWritten = 1;

// Runs body in a child whose files may not grow beyond fileSizeLimit bytes;
// the child's exit code.
template <typename Body>
int runWithFileSizeLimit(rlim_t fileSizeLimit, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        // Without this the first refused write would end the child.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        _exit(setrlimit(RLIMIT_FSIZE, &limit) == 0 ? body() : kChildNoLimit);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// The cause names the step and SQLite's message for a write the system
// refused. Any other cause is shown, since the child's result is only its exit code.
bool namesAFailedWrite(const std::string& cause, std::string_view step) {
    const auto says = [&cause](const char* message) {
        return cause.find(message) != std::string::npos;
    };
    const bool named = cause.starts_with(std::string(step) + ": ") &&
                       (says(sqlite3_errstr(SQLITE_IOERR)) || says(sqlite3_errstr(SQLITE_FULL)));
    if (!named) {
        std::fprintf(stderr, "cause: %s\n", cause.c_str());
    }
    return named;
}

// SQLite plays back a journal beside the archive whose header is not zeroed,
// at whatever opens the archive next; until then the archive file alone is not
// what the last transaction left.
bool hasHotJournal(const std::string& archivePath) {
    const std::string journal = fileBytes(archivePath + "-journal");
    return !journal.empty() && journal.front() != '\0';
}

struct FailingWrite {
    const char* name;
    // Where the file size limit lies, given the archive's size.
    rlim_t (*limit)(rlim_t archiveSize);
    // The save adds this many new rows, each with a question of about this many bytes.
    int newRows;
    std::size_t questionBytes;
    // The step the cause names.
    const char* failingStep;

    friend void PrintTo(const FailingWrite& failing, std::ostream* out) { *out << failing.name; }
};

class FailedWriteTest : public LogSavingTest, public ::testing::WithParamInterface<FailingWrite> {
protected:
    rlim_t limit() const {
        return GetParam().limit(static_cast<rlim_t>(std::filesystem::file_size(path)));
    }
};

TEST_P(FailedWriteTest, SaveLeavesTheFileAndEveryRowAsTheyWere) {
    fillArchive();
    answer("6÷3", "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    regrade(1, "2", "√");
    for (int i = 0; i < GetParam().newRows; ++i) {
        answer("新题" + std::to_string(i) + std::string(GetParam().questionBytes, 'y'), "1", "√");
    }
    const std::string statesBefore = states();
    const std::string numbersBefore = recordNumbers();
    const std::vector<ArchiveRecord> saved = records();
    const std::string fileBefore = fileBytes(path);

    const int child = runWithFileSizeLimit(limit(), [&] {
        const SaveOutcome outcome = saveLog(path, log);
        if (outcome.status != SaveStatus::WriteFailed || !outcome.savedRows.empty()) {
            return kChildWrongOutcome;
        }
        if (!namesAFailedWrite(outcome.cause, GetParam().failingStep)) {
            return kChildCauseUnnamed;
        }
        return states() == statesBefore && recordNumbers() == numbersBefore ? kChildPassed
                                                                            : kChildStatesChanged;
    });
    if (child == kChildNoLimit) {
        GTEST_SKIP() << "the file size limit cannot be set";
    }
    ASSERT_EQ(child, kChildPassed);
    // Read before anything opens the archive again, which would mend it.
    EXPECT_EQ(fileBytes(path), fileBefore);
    EXPECT_FALSE(hasHotJournal(path));
    EXPECT_EQ(records(), saved);

    const SaveOutcome retried = saveLog(path, log);
    EXPECT_EQ(retried.status, SaveStatus::Saved);
    EXPECT_EQ(records().size(), saved.size() + GetParam().newRows);
}

// A save of many rows outgrows SQLite's page cache (2 MiB unless set
// otherwise), so pages reach the archive file before the commit; the write
// refused then leaves half a save in it, and SQLite counts its transaction as
// ended.
constexpr int kRowsBeyondTheCache = 2000;
constexpr std::size_t kQuestionBeyondTheCache = 4000;
constexpr rlim_t kPageBytes = 4096;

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
    EXPECT_EQ(fileBytes(path), fileBefore);
    EXPECT_FALSE(hasHotJournal(path));
    EXPECT_EQ(records(), saved);
    EXPECT_EQ(clearArchive(path), ClearOutcome::Cleared);
}

INSTANTIATE_TEST_SUITE_P(
    Archive, FailedClearTest,
    ::testing::Values(FailingClear{"AtTheFirstWrite", [](rlim_t) { return kNothingMayBeWritten; },
                                   "delete records"},
                      // Clearing journals every page of the records: the journal's first
                      // pages are written, the rest refused.
                      FailingClear{"PartWayThroughTheJournal", [](rlim_t size) { return size / 2; },
                                   "delete records"}),
    [](const ::testing::TestParamInfo<FailingClear>& info) { return info.param.name; });

}  // namespace
}  // namespace xiaoxi
