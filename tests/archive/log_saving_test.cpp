#include "archive/log_saving.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "archive/archive_store.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::fileBytes;
using testing_support::TemporaryFolder;

const LocalDateTime kMorning{2013, 5, 7, 8, 30, 0};
const LocalDateTime kNoon{2013, 5, 7, 12, 0, 0};
const std::string kHeld("\x9a\x00\x31", 3);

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

    static constexpr int kFilledRows = 400;
    static constexpr std::size_t kLongText = 200;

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

TEST_F(LogSavingTest, ChangedRowRewritesTheEarliestOfTwoEqualRecords) {
    answer("6÷3", "1", "×");
    answer("6÷3", "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    regrade(2, "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    EXPECT_EQ(records(),
              (std::vector<ArchiveRecord>{recordOf("6÷3", "2", "√"), recordOf("6÷3", "1", "×")}));
}

TEST_F(LogSavingTest, ChangedRowFindsARecordAddedEarlierInTheSameSave) {
    answer("6÷3", "3", "×");
    answer("6÷3", "1", "×");
    log.row(2)[Column::Mark] = "2";
    log.row(2)[Column::SaveState] = save_state::changed;
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.savedRows, (std::vector<int>{1, 2}));
    EXPECT_EQ(states(), "0|0|");
    EXPECT_EQ(records(), std::vector<ArchiveRecord>{recordOf("6÷3", "3", "2")});
}

TEST_F(LogSavingTest, ChangedRowMatchesQuestionDateAndTimeExactly) {
    answer("6÷3", "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    const std::vector<ArchiveRecord> saved = records();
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
        PracticeLog changed;
        changed.appendRow("6÷3", "2", "√", kHeld, kMorning);
        changed.row(1)[miss.column] = miss.text;
        changed.row(1)[Column::SaveState] = save_state::changed;
        const SaveOutcome outcome = saveLog(path, changed);
        EXPECT_EQ(outcome.status, SaveStatus::Saved) << miss.text;
        EXPECT_TRUE(outcome.savedRows.empty()) << miss.text;
        EXPECT_EQ(changed.row(1)[Column::SaveState], save_state::changed) << miss.text;
    }
    EXPECT_EQ(records(), saved);
}

TEST_F(LogSavingTest, ChangedRowWithoutRecordStaysChangedAfterAClear) {
    answer("6÷3", "3", "×");
    answer("1＋1", "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    ASSERT_EQ(clearArchive(path), ClearOutcome::Cleared);
    EXPECT_EQ(states(), "0|0|");
    regrade(2, "2", "√");
    const SaveOutcome outcome = saveLog(path, log);
    EXPECT_EQ(outcome.status, SaveStatus::Saved);
    EXPECT_TRUE(outcome.savedRows.empty());
    EXPECT_EQ(states(), "0|2|");
    EXPECT_TRUE(records().empty());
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
    EXPECT_EQ(saveLog(missing, log).status, SaveStatus::OpenFailed);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(states(), "1|0|2|");

    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    EXPECT_EQ(saveLog(path, log).status, SaveStatus::OpenFailed);
    EXPECT_EQ(states(), "1|0|2|");
}

TEST_F(LogSavingTest, ClearDeletesEveryRecordAndLeavesTheLog) {
    answer("6÷3", "3", "×");
    answer("1＋1", "2", "√");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    EXPECT_EQ(clearArchive(path), ClearOutcome::Cleared);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(clearArchive(path), ClearOutcome::Cleared);
}

TEST_F(LogSavingTest, ClearOfAnUnopenableArchiveFailsToOpen) {
    EXPECT_EQ(clearArchive(folder.file("无此文件.edb")), ClearOutcome::OpenFailed);
    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    EXPECT_EQ(clearArchive(path), ClearOutcome::OpenFailed);
}

// Writes fail for real when the process may not make files larger than a
// limit, which holds for root as well. The limit is set in a child process so
// that the test runner keeps its own.
constexpr int kChildPassed = 0;
constexpr int kChildWrongOutcome = 1;
constexpr int kChildStatesChanged = 2;
constexpr int kChildNoLimit = 3;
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

struct FailingWrite {
    const char* name;
    // Where the file size limit lies, given the archive's size.
    rlim_t (*limit)(rlim_t archiveSize);

    friend void PrintTo(const FailingWrite& failing, std::ostream* out) { *out << failing.name; }
};

class FailedWriteTest : public LogSavingTest, public ::testing::WithParamInterface<FailingWrite> {
protected:
    rlim_t limit() const {
        return GetParam().limit(static_cast<rlim_t>(std::filesystem::file_size(path)));
    }
};

TEST_P(FailedWriteTest, SaveRollsBackAndKeepsEveryState) {
    fillArchive();
    answer("6÷3", "3", "×");
    ASSERT_EQ(saveLog(path, log).status, SaveStatus::Saved);
    regrade(1, "2", "√");
    for (int i = 0; i < kFilledRows; ++i) {
        answer("新题" + std::to_string(i) + std::string(kLongText, 'y'), "1", "√");
    }
    const std::string before = states();
    const std::vector<ArchiveRecord> saved = records();

    const int child = runWithFileSizeLimit(limit(), [&] {
        const SaveOutcome outcome = saveLog(path, log);
        if (outcome.status != SaveStatus::WriteFailed || !outcome.savedRows.empty()) {
            return kChildWrongOutcome;
        }
        return states() == before ? kChildPassed : kChildStatesChanged;
    });
    EXPECT_EQ(child, kChildPassed);
    EXPECT_EQ(records(), saved);

    const SaveOutcome retried = saveLog(path, log);
    EXPECT_EQ(retried.status, SaveStatus::Saved);
    EXPECT_EQ(records().size(), saved.size() + kFilledRows);
}

INSTANTIATE_TEST_SUITE_P(
    Archive, FailedWriteTest,
    ::testing::Values(FailingWrite{"AtTheFirstWrite", [](rlim_t) { return kNothingMayBeWritten; }},
                      FailingWrite{"WhenTheArchiveGrows", [](rlim_t size) { return size; }}),
    [](const ::testing::TestParamInfo<FailingWrite>& info) { return info.param.name; });

TEST_F(LogSavingTest, ClearThatCannotWriteRollsBack) {
    fillArchive();
    const std::vector<ArchiveRecord> saved = records();
    const int child = runWithFileSizeLimit(kNothingMayBeWritten, [&] {
        return clearArchive(path) == ClearOutcome::ClearFailed ? kChildPassed : kChildWrongOutcome;
    });
    EXPECT_EQ(child, kChildPassed);
    EXPECT_EQ(records(), saved);
}

}  // namespace
}  // namespace xiaoxi
