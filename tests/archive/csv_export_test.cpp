/*
 * Checks the CSV export in two layers. The first is the quoting of single fields and rows; the
 * second is whole exports of a practice grid (PracticeLog) and of an archive into a file. The
 * CsvExportTest fixture gives each test a fresh folder, an archive path and a target path. Tests
 * build an archive through createEmptyArchive and addRecord, run exportLogCsv or exportArchiveCsv,
 * and compare the exact bytes, the outcome's status, rows and cause, and the names left in the
 * folder. Tests that need a user without root's rights, or a file size limit, run the export in a
 * forked child and read its exit code.
 */
#include "archive/csv_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_store.h"
#include "archive/csv_writer.h"
#include "archive/sqlite_handles.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::fileBytes;
using testing_support::kChildNoLimit;
using testing_support::kChildPassed;
using testing_support::runWithFileSizeLimit;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

// ---- Quoting of single fields ----

struct QuotingCase {
    // Used both by PrintTo and as the test name suffix, so it must keep to the letters, digits and
    // underscores that gtest allows in names.
    const char* name;
    std::string field;
    std::string written;

    // Without this gtest would print the raw bytes of the struct on failure; the name is easier to
    // read.
    friend void PrintTo(const QuotingCase& c, std::ostream* out) { *out << c.name; }
};

class CsvQuotingTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(CsvQuotingTest, FieldIsQuotedOnlyWhenItMustBe) {
    // The text already holds "前," so the test also proves the field is appended and the earlier
    // text is neither replaced nor quoted.
    std::string text = "前,";
    appendCsvField(text, GetParam().field);
    EXPECT_EQ(text, "前," + GetParam().written);
}

// Only a comma, a double quote, a CR or an LF forces quotes, and quotes inside are doubled: say
// "hi" becomes "say ""hi""". Spaces, tabs, zero bytes and the empty field pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvQuotingTest,
    ::testing::Values(
        QuotingCase{"Plain", "3.5", "3.5"}, QuotingCase{"Comma", "1,000", "\"1,000\""},
        QuotingCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
        QuotingCase{"QuoteAlone", "\"", "\"\"\"\""},
        QuotingCase{"QuotesAtBothEnds", "\"a\"", "\"\"\"a\"\"\""},
        QuotingCase{"CarriageReturn", "a\rb", "\"a\rb\""},
        QuotingCase{"LineFeed", "a\nb", "\"a\nb\""}, QuotingCase{"CrLf", "a\r\nb", "\"a\r\nb\""},
        QuotingCase{"SpacesKept", "  a b  ", "  a b  "}, QuotingCase{"Tab", "a\tb", "a\tb"},
        QuotingCase{"Empty", "", ""}, QuotingCase{"Chinese", "１２＋３＝？", "１２＋３＝？"},
        // The wide comma is a character of its own, not the separator.
        QuotingCase{"WideComma", "一，二", "一，二"},
        QuotingCase{"ChineseWithComma", "一,二", "\"一,二\""},
        QuotingCase{"ZeroByte", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const ::testing::TestParamInfo<QuotingCase>& info) { return info.param.name; });

// A row holding one empty field is just CRLF, so the second call adds "\r\n" alone after
// "a,,\"b,c\",d\r\n".
TEST(CsvRowTest, FieldsAreSeparatedByCommasAndTheRowEndsWithCrLf) {
    std::string text;
    const std::vector<std::string_view> fields = {"a", "", "b,c", "d"};
    appendCsvRow(text, fields);
    appendCsvRow(text, std::vector<std::string_view>{""});
    EXPECT_EQ(text, "a,,\"b,c\",d\r\n\r\n");
}

// ---- Exports ----

const AnswerCipher kCipher("k");
// Every expected file below starts with these bytes before the header.
const std::string kBom(csvByteOrderMark);

class CsvExportTest : public ::testing::Test {
protected:
    // When mkdtemp failed, file() would give paths relative to the working folder, so the test
    // stops here instead.
    void SetUp() override { ASSERT_TRUE(folder.made()); }

    // A failed ASSERT here returns only from this helper; the test body then goes on and fails
    // later on what it finds.
    void makeArchive(const std::vector<ArchiveRecord>& records) {
        ASSERT_EQ(createEmptyArchive(archivePath), CreateArchiveResult::Created);
        std::optional<ArchiveStore> store = openArchive(archivePath);
        ASSERT_TRUE(store);
        // One transaction around all inserts, so 20,000 records commit once instead of once per
        // record.
        sqlite::Transaction transaction(store->database());
        for (const ArchiveRecord& record : records) {
            ASSERT_TRUE(store->addRecord(record));
        }
        ASSERT_TRUE(transaction.commit());
    }

    // Records that make more rows than one step of progress.
    static std::vector<ArchiveRecord> manyRecords(int count) {
        std::vector<ArchiveRecord> records;
        for (int i = 0; i < count; ++i) {
            // For i = 0 the record is "0＋1", answer "1", and the enciphered expected answer "1".
            records.push_back({std::to_string(i) + "＋1", std::to_string(i + 1), "√",
                               "2013年5月7日", "8时", kCipher.apply(std::to_string(i + 1))});
        }
        return records;
    }

    // Every name in the folder, to prove nothing was left behind.
    std::vector<std::string> namesIn(const std::string& path) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted so the comparison does not depend on the order in which the directory lists its
        // entries.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before the two paths, since members are initialised in order and both paths call
    // folder.file.
    TemporaryFolder folder;
    const std::string archivePath = folder.file("保存题库.edb");
    const std::string target = folder.file("导出.csv");
};

// The last appended row comes out first, numbered 2. A time of 14:00:00 shows as "14时" and 8:30:00
// as "8时30分". The typed answer "3,5" is quoted, while the deciphered expected answer is "3.5".
TEST_F(CsvExportTest, GridRowsAreWrittenTopFirstWithTheExpectedAnswerAsText) {
    PracticeLog log;
    log.appendRow("1＋1", "2", "√", kCipher.apply("2"), {2013, 5, 7, 8, 30, 0});
    log.appendRow("7÷2", "3,5", "×", kCipher.apply("3.5"), {2013, 5, 8, 14, 0, 0});
    log.row(1)[Column::Remark] = "说\"慢\"点\r\n再算";
    const ExportOutcome outcome = exportLogCsv(log, target, archivePath, kCipher);
    EXPECT_EQ(outcome.status, ExportStatus::Written);
    EXPECT_EQ(outcome.rows, 2);
    EXPECT_EQ(fileBytes(target), kBom +
                                     "序号,题目,等于,答案,批改,日期,时间,备注,存盘,正确答案\r\n"
                                     "2,7÷2,＝,\"3,5\",×,2013年5月8日,14时,"
                                     "\"说\"\"慢\"\"点\r\n再算\",1,3.5\r\n"
                                     "1,1＋1,＝,2,√,2013年5月7日,8时30分,,1,2\r\n");
}

// Answers of any length, zero bytes included, longer ones between shorter ones.
TEST_F(CsvExportTest, ExpectedAnswersOfEveryLengthAreDecipheredWhole) {
    // The answers are "1", a 1002-byte answer, the empty answer, "0" followed by a zero byte, and
    // "12.25". Each new row is put in front of the expected text because the export lists the
    // newest grid row first.
    const std::string answers[] = {"1", std::string(1000, '9') + ".5", "", std::string("0\0", 2),
                                   "12.25"};
    PracticeLog log;
    std::string rows;
    for (const std::string& answer : answers) {
        log.appendRow("1＋1", "2", "√", kCipher.apply(answer), {2013, 5, 7, 8, 30, 0});
        rows = std::to_string(log.dataRowCount()) + ",1＋1,＝,2,√,2013年5月7日,8时30分,,1," +
               answer + "\r\n" + rows;
    }
    ASSERT_EQ(exportLogCsv(log, target, archivePath, kCipher).status, ExportStatus::Written);
    EXPECT_EQ(fileBytes(target),
              kBom + "序号,题目,等于,答案,批改,日期,时间,备注,存盘,正确答案\r\n" + rows);
}

// With no rows, the file is the byte order mark and the header line, and the status is still
// Written.
TEST_F(CsvExportTest, EmptyGridGivesTheHeaderAlone) {
    EXPECT_EQ(exportLogCsv(PracticeLog(), target, archivePath, kCipher).status,
              ExportStatus::Written);
    EXPECT_EQ(fileBytes(target),
              kBom + "序号,题目,等于,答案,批改,日期,时间,备注,存盘,正确答案\r\n");
}

TEST_F(CsvExportTest, ArchiveRecordsAreWrittenInTheirOrderWithTheExpectedAnswerAsText) {
    // The second record's expected answer holds a zero byte that is written raw. The third
    // record's comma and quotes force quoting, and its date "2013年05月10日" stays as stored.
    makeArchive({{"1＋1", "2", "√", "2013年5月7日", "8时30分", kCipher.apply("2")},
                 {"3.5×2", "", "7", "2026年3月7日", "", kCipher.apply(std::string("7\0", 2))},
                 {"a,b", "\"x\"", "×", "2013年05月10日", "9时", kCipher.apply("12.50")}});
    const ExportOutcome outcome = exportArchiveCsv(archivePath, target, {}, kCipher);
    EXPECT_EQ(outcome.status, ExportStatus::Written) << outcome.cause;
    EXPECT_EQ(outcome.rows, 3);
    EXPECT_EQ(fileBytes(target), kBom +
                                     "编号,题目,答案,批改,日期,时间,正确答案\r\n"
                                     "1,1＋1,2,√,2013年5月7日,8时30分,2\r\n"
                                     "2,3.5×2,,7,2026年3月7日,," +
                                     std::string("7\0", 2) +
                                     "\r\n"
                                     "3,\"a,b\",\"\"\"x\"\"\",×,2013年05月10日,9时,12.50\r\n");
}

// Numbers start again after a clear, and the export shows the archive's own.
TEST_F(CsvExportTest, ArchiveRowsCarryTheRecordNumbers) {
    makeArchive({{"1＋1", "2", "√", "2013年5月7日", "8时", kCipher.apply("2")}});
    {
        std::optional<ArchiveStore> store = openArchive(archivePath);
        ASSERT_TRUE(store);
        // After clearRecords the two new records are numbered 1 and 2 again, and the export shows
        // those numbers.
        ASSERT_TRUE(store->clearRecords());
        ASSERT_TRUE(
            store->addRecord({"2＋2", "4", "√", "2013年5月8日", "9时", kCipher.apply("4")}));
        ASSERT_TRUE(
            store->addRecord({"3＋3", "6", "√", "2013年5月8日", "9时", kCipher.apply("6")}));
    }
    ASSERT_EQ(exportArchiveCsv(archivePath, target, {}, kCipher).status, ExportStatus::Written);
    EXPECT_EQ(fileBytes(target), kBom +
                                     "编号,题目,答案,批改,日期,时间,正确答案\r\n"
                                     "1,2＋2,4,√,2013年5月8日,9时,4\r\n"
                                     "2,3＋3,6,√,2013年5月8日,9时,6\r\n");
}

// With 20,000 rows the callback must be called more than twice. The first call is (0, 20000) and
// the last is (20000, 20000). Each done is larger than the one before, and the total never
// changes.
TEST_F(CsvExportTest, ProgressRunsFromNoneToAllWithOneTotal) {
    constexpr int kRecords = 20'000;
    makeArchive(manyRecords(kRecords));
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    const ExportOutcome outcome =
        exportArchiveCsv(archivePath, target, [&calls](std::int64_t done, std::int64_t total) {
            calls.emplace_back(done, total);
            return true;
        });
    ASSERT_EQ(outcome.status, ExportStatus::Written);
    EXPECT_EQ(outcome.rows, kRecords);
    ASSERT_GT(calls.size(), 2u);
    EXPECT_EQ(calls.front(), std::make_pair(std::int64_t{0}, std::int64_t{kRecords}));
    EXPECT_EQ(calls.back(), std::make_pair(std::int64_t{kRecords}, std::int64_t{kRecords}));
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_LT(calls[i - 1].first, calls[i].first);
        EXPECT_EQ(calls[i].second, kRecords);
    }
}

TEST_F(CsvExportTest, ReplacedFileTakesTheNewRowsAndKeepsItsPermissions) {
    makeArchive({{"1＋1", "2", "√", "2013年5月7日", "8时", kCipher.apply("2")}});
    writeFile(target, "old");
    // The target is made 0600 first, so the test can show that the replaced file keeps that mode
    // rather than taking a default one.
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(exportArchiveCsv(archivePath, target, {}, kCipher).status, ExportStatus::Written);
    EXPECT_EQ(fileBytes(target), kBom +
                                     "编号,题目,答案,批改,日期,时间,正确答案\r\n"
                                     "1,1＋1,2,√,2013年5月7日,8时,2\r\n");
    struct stat written {};
    ASSERT_EQ(stat(target.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 0777, 0600u);
    // Only the archive and the target remain, so no file written beside the target is left over.
    EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"保存题库.edb", "导出.csv"}));
}

// 82 Chinese characters and ".csv" make 250 bytes, a legal name that leaves
// no room to lengthen it for the file written first.
TEST_F(CsvExportTest, TargetWithANameNearTheLongestIsWritten) {
    makeArchive({{"1＋1", "2", "√", "2013年5月7日", "8时", kCipher.apply("2")}});
    std::string name;
    for (int i = 0; i < 82; ++i) {
        name += "题";
    }
    name += ".csv";
    // Each "题" takes 3 bytes in UTF-8: 82 × 3 = 246, plus 4 for ".csv", gives 250.
    ASSERT_EQ(name.size(), 250u);
    const std::string longTarget = folder.file(name);
    ASSERT_EQ(exportArchiveCsv(archivePath, longTarget, {}, kCipher).status, ExportStatus::Written);
    EXPECT_EQ(fileBytes(longTarget), kBom +
                                         "编号,题目,答案,批改,日期,时间,正确答案\r\n"
                                         "1,1＋1,2,√,2013年5月7日,8时,2\r\n");
    EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"保存题库.edb", name}));
}

// Cancelled at the first call, in the middle, or at the very end before the
// file would take the target's place.
class CancelledExportTest : public CsvExportTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelledExportTest, LeavesAnExistingFileUntouchedAndNothingBeside) {
    constexpr int kRecords = 20'000;
    makeArchive(manyRecords(kRecords));
    writeFile(target, "old,file\r\n");
    const int cancelAt = GetParam();
    int calls = 0;
    const ExportOutcome outcome = exportArchiveCsv(
        archivePath, target,
        [&](std::int64_t done, std::int64_t total) {
            ++calls;
            // With 0, the first call returns false (1 <= 0 fails). With 1, the first call returns
            // true and the second false. With -1, every call returns done < total, so only the
            // final call, where done equals total, cancels.
            return cancelAt >= 0 ? calls <= cancelAt : done < total;
        },
        kCipher);
    EXPECT_EQ(outcome.status, ExportStatus::Cancelled);
    EXPECT_EQ(fileBytes(target), "old,file\r\n");
    EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"保存题库.edb", "导出.csv"}));
    // The archive is released again.
    EXPECT_TRUE(openArchive(archivePath));
}

// Maps the parameters 0, 1 and -1 to readable test names.
INSTANTIATE_TEST_SUITE_P(Moments, CancelledExportTest, ::testing::Values(0, 1, -1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0   ? std::string("AtTheStart")
                                    : info.param == 1 ? std::string("InTheMiddle")
                                                      : std::string("AtTheEnd");
                         });

TEST_F(CsvExportTest, ArchiveThatDoesNotOpenWritesNothing) {
    struct Case {
        const char* name;
        bool heldOpen;
    };
    // "missing" runs first, while no archive exists. "in use" then creates one and keeps it open
    // in holder while the export tries to open it.
    for (const Case c : {Case{"missing", false}, Case{"in use", true}}) {
        SCOPED_TRACE(c.name);
        std::optional<ArchiveStore> holder;
        if (c.heldOpen) {
            makeArchive({});
            holder = openArchive(archivePath);
            ASSERT_TRUE(holder);
        }
        const ExportOutcome outcome = exportArchiveCsv(archivePath, target, {}, kCipher);
        EXPECT_EQ(outcome.status, ExportStatus::OpenFailed);
        EXPECT_FALSE(outcome.cause.empty());
        // Both failures happen before any target file is made.
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST_F(CsvExportTest, TargetThatCannotBeWrittenReportsAndLeavesNothing) {
    makeArchive({{"1＋1", "2", "√", "2013年5月7日", "8时", kCipher.apply("2")}});
    const std::string folderAsTarget = folder.file("文件夹");
    ASSERT_TRUE(std::filesystem::create_directory(folderAsTarget));
    const std::string fileAsFolder = folder.file("文件");
    writeFile(fileAsFolder, "x");
    struct Case {
        const char* name;
        std::string target;
    };
    // A parent folder that does not exist, a parent that is a regular file, and a target that is
    // itself a folder; each is tried by both exports.
    const Case cases[] = {
        {"folder missing", folder.file("没有/导出.csv")},
        {"parent is a file", fileAsFolder + "/导出.csv"},
        {"target is a folder", folderAsTarget},
    };
    const std::vector<std::string> before = namesIn(folder.file(""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportOutcome outcome = exportArchiveCsv(archivePath, c.target, {}, kCipher);
        EXPECT_EQ(outcome.status, ExportStatus::WriteFailed);
        EXPECT_FALSE(outcome.cause.empty());
        EXPECT_EQ(namesIn(folder.file("")), before);
        EXPECT_EQ(exportLogCsv(PracticeLog(), c.target, archivePath, kCipher).status,
                  ExportStatus::WriteFailed);
        EXPECT_EQ(namesIn(folder.file("")), before);
    }
    // The archive as the target is named as such, so the user can be told.
    const std::string archiveBefore = fileBytes(archivePath);
    // Naming the archive itself as the target gives TargetIsArchive instead of WriteFailed. The
    // archive's bytes and its one record stay as they were.
    EXPECT_EQ(exportArchiveCsv(archivePath, archivePath, {}, kCipher).status,
              ExportStatus::TargetIsArchive);
    EXPECT_EQ(exportLogCsv(PracticeLog(), archivePath, archivePath, kCipher).status,
              ExportStatus::TargetIsArchive);
    EXPECT_EQ(fileBytes(archivePath), archiveBefore);
    EXPECT_EQ(namesIn(folder.file("")), before);
    EXPECT_TRUE(std::filesystem::is_empty(folderAsTarget));
    EXPECT_EQ(fileBytes(fileAsFolder), "x");
    EXPECT_EQ(testing_support::readAllRecords(archivePath)->size(), 1u);
}

// Exit codes for the child that differ from kChildPassed (0) and kChildNoLimit (3), so the parent
// can tell the outcomes apart.
constexpr int kChildWrongOutcome = 1;
constexpr int kChildNoRightsDropped = 2;
constexpr uid_t kNobody = 65534;

// Runs body in a child without root's rights, so that a folder's permissions
// hold for it as for any user; the child's exit code, or -1.
template <typename Body>
int runWithoutRootRights(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        // setgid comes before setuid because, once the user is no longer root, the group can no
        // longer be changed. When the test is not run as root, nothing is dropped.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(kChildNoRightsDropped);
        }
        // _exit leaves the process without running the handlers and stream flushes it shares with
        // the parent's test runner.
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST_F(CsvExportTest, FolderWithoutWriteRightsGetsNoFile) {
    const std::string readOnly = folder.file("只读");
    ASSERT_TRUE(std::filesystem::create_directory(readOnly));
    // mkdtemp makes the folder 0700; 0755 lets the unprivileged child reach the read-only folder
    // inside.
    ASSERT_EQ(chmod(folder.file("").c_str(), 0755), 0);
    ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
    PracticeLog log;
    log.appendRow("1＋1", "2", "√", kCipher.apply("2"), {2013, 5, 7, 8, 30, 0});
    const int child = runWithoutRootRights([&] {
        const ExportOutcome outcome =
            exportLogCsv(log, readOnly + "/导出.csv", archivePath, kCipher);
        return outcome.status == ExportStatus::WriteFailed && !outcome.cause.empty()
                   ? kChildPassed
                   : kChildWrongOutcome;
    });
    // A failure to drop rights is reported on its own, not as a wrong export outcome.
    ASSERT_NE(child, kChildNoRightsDropped) << "rights could not be dropped";
    EXPECT_EQ(child, kChildPassed);
    // Checked by the parent, after the child has exited.
    EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

// A disk that fills part way: the write fails, the file beside the target is
// removed and the old file stays.
TEST_F(CsvExportTest, DiskFullPartWayKeepsTheOldFile) {
    // At 64 KiB only part fits: 20,000 rows of tens of bytes each come to hundreds of kilobytes.
    constexpr rlim_t kRoomForPartOfTheRows = 64 * 1024;
    makeArchive(manyRecords(20'000));
    writeFile(target, "old,file\r\n");
    const int child = runWithFileSizeLimit(kRoomForPartOfTheRows, [&] {
        const ExportOutcome outcome = exportArchiveCsv(archivePath, target, {}, kCipher);
        // The cause must start with "write: ", so the failure comes from writing the rows and not
        // from opening the file.
        return outcome.status == ExportStatus::WriteFailed && outcome.cause.starts_with("write: ")
                   ? kChildPassed
                   : kChildWrongOutcome;
    });
    // When setrlimit fails, the child exits with kChildNoLimit before the body runs, and the test
    // is skipped instead of failed.
    if (child == kChildNoLimit) {
        GTEST_SKIP() << "the file size limit cannot be set";
    }
    EXPECT_EQ(child, kChildPassed);
    EXPECT_EQ(fileBytes(target), "old,file\r\n");
    EXPECT_EQ(namesIn(folder.file("")), (std::vector<std::string>{"保存题库.edb", "导出.csv"}));
}

}  // namespace
}  // namespace xiaoxi
