/*
 * Checks the archive store against real files on disk: how records are read, changed and numbered;
 * the lock that keeps a second opener out, in this process and in another; which files are refused
 * as not this program's archive; how an archive of the first layout is upgraded when opened, and
 * how a cancelled, failed, size-limited or killed upgrade leaves the file; and how test results
 * are saved, read and ranked. Most tests open a fresh archive made by the fixture, and each closes
 * every store before a plain connection or another process reads the file, because an open store
 * keeps them out.
 */
#include "archive/archive_store.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <random>
#include <utility>

#include "archive/date_search.h"
#include "archive/layout_upgrade.h"
#include "archive/test_results.h"
#include "tests/archive/archive_open_probe.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::fileBytes;
using testing_support::makeFirstLayoutArchive;
using testing_support::readAllRecords;
using testing_support::readInteger;
using testing_support::runProgram;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

// Reads the layout version number, which separates a first-layout archive from an upgraded one.
constexpr char kReadLayout[] = "PRAGMA user_version";

// The day number of each record in order, NULL as none, read by a plain connection.
std::vector<std::optional<std::int64_t>> storedDays(const std::string& path) {
    // The connection opens read-write without creating, so the store holding this file must
    // already be closed.
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    std::vector<std::optional<std::int64_t>> days;
    // Ordered by record number so that the list lines up with the order in which records were
    // added; a failed prepare leaves the list empty.
    std::optional<sqlite::Statement> select =
        sqlite::Statement::prepare(database.get(), R"(SELECT "日序" FROM "存档" ORDER BY "编号")");
    while (select && select->step() == sqlite::Step::Row) {
        // A NULL day becomes nullopt, so a date the program could not read stays apart from day 0.
        days.push_back(select->columnIsNull(0) ? std::nullopt
                                               : std::optional(select->columnInteger(0)));
    }
    return days;
}

// The question uses a full-width plus sign, and the last field holds three bytes with a zero among
// them, so a text read back only up to a zero byte would not compare equal.
const ArchiveRecord kSample{"12＋7",        "19",      "√",
                            "2013年5月7日", "8时30分", std::string("\x9a\x00\x31", 3)};

// Every test starts with a new, empty archive at the same name inside its own temporary folder.
class ArchiveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_EQ(createEmptyArchive(path), CreateArchiveResult::Created);
    }

    TemporaryFolder folder;
    const std::string path = folder.file("保存题库.edb");
};

TEST_F(ArchiveStoreTest, FieldsGiveBackTheirBytesByNumberAndByName) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->addRecord(kSample));
    EXPECT_EQ(store->recordCount(), 1);
    EXPECT_EQ(store->readRecord(1), kSample);
    // Fields are numbered from 1: here 1 is the question, 5 the time and 6 the held record.
    EXPECT_EQ(store->readField(1, 1), kSample.question);
    EXPECT_EQ(store->readField(1, 5), kSample.time);
    EXPECT_EQ(store->readField(1, 6), kSample.record);
    EXPECT_EQ(store->readField(1, "题目"), kSample.question);
    EXPECT_EQ(store->readField(1, "日期"), kSample.date);
    EXPECT_EQ(store->readField(1, "记录"), kSample.record);
}

TEST_F(ArchiveStoreTest, UnknownFieldsAndRecordsReadNothing) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->addRecord(kSample));
    // Only numbers 1 to 6, the six field names and existing record numbers read anything; 0 and 7,
    // an unknown name and record 2 of a one-record archive all give nullopt.
    EXPECT_EQ(store->readField(1, 0), std::nullopt);
    EXPECT_EQ(store->readField(1, 7), std::nullopt);
    EXPECT_EQ(store->readField(1, "备注"), std::nullopt);
    EXPECT_EQ(store->readField(2, 1), std::nullopt);
    EXPECT_EQ(store->readRecord(0), std::nullopt);
}

TEST_F(ArchiveStoreTest, EmptyTextsStayEmptyTexts) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    // All six texts empty: empty must come back as empty text, not as a missing field.
    ASSERT_TRUE(store->addRecord(ArchiveRecord{}));
    EXPECT_EQ(store->readRecord(1), ArchiveRecord{});
}

TEST_F(ArchiveStoreTest, ModifyingChangesOnlyAnswerAndMark) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->addRecord(kSample));
    ASSERT_TRUE(store->addRecord(kSample));
    // Only record 2 changes, and only its answer and mark; a record number past the end makes the
    // call return false.
    ASSERT_TRUE(store->modifyAnswerAndMark(2, "20", "×"));
    ArchiveRecord expected = kSample;
    expected.answer = "20";
    expected.mark = "×";
    EXPECT_EQ(store->readRecord(1), kSample);
    EXPECT_EQ(store->readRecord(2), expected);
    EXPECT_FALSE(store->modifyAnswerAndMark(3, "20", "×"));
}

TEST_F(ArchiveStoreTest, RecordsAreNumberedFromOneAgainAfterClearing) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->addRecord(kSample));
    ASSERT_TRUE(store->addRecord(kSample));
    // After clearing, the next record added is number 1 again and no number 2 remains.
    ASSERT_TRUE(store->clearRecords());
    EXPECT_EQ(store->recordCount(), 0);
    ArchiveRecord next = kSample;
    next.question = "1＋1";
    ASSERT_TRUE(store->addRecord(next));
    EXPECT_EQ(store->readRecord(1), next);
    EXPECT_EQ(store->readRecord(2), std::nullopt);
}

TEST_F(ArchiveStoreTest, RecordsOutliveTheStore) {
    {
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->addRecord(kSample));
    }
    std::optional<ArchiveStore> reopened = openArchive(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->readRecord(1), kSample);
}

TEST_F(ArchiveStoreTest, ClosedStoreDoesNothing) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    store->close();
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(store->recordCount(), std::nullopt);
    EXPECT_FALSE(store->addRecord(kSample));
    std::string cause;
    // The cause names the step that failed first, the transaction begin, followed by the reason.
    EXPECT_FALSE(store->clearRecords(&cause));
    EXPECT_EQ(cause, "begin transaction: archive is closed");
}

TEST_F(ArchiveStoreTest, OpeningAndClosingWritesNothing) {
    const std::string before = fileBytes(path);
    // The store made here is destroyed at the end of this statement, so both the open and the
    // close happen before the bytes are compared.
    ASSERT_TRUE(openArchive(path));
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(ArchiveStoreTest, MissingFileIsNotCreated) {
    const std::string missing = folder.file("无此文件.edb");
    EXPECT_FALSE(openArchive(missing));
    // Opening must not make an empty database where no file was.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ArchiveStoreTest, RefusedOpenNamesItsCause) {
    // Holds the archive open so that the third case finds it in use.
    std::optional<ArchiveStore> holder = openArchive(path);
    ASSERT_TRUE(holder);
    writeFile(folder.file("题目.txt"), "题目,答案\n1+1,2\n");
    struct Case {
        std::string path;
        const char* cause;
    };
    // folder.file("") names the folder itself; for the text file the cause adds SQLite's own
    // message after the program's reason.
    const Case cases[] = {
        {folder.file("无此文件.edb"), "file is missing"},
        {folder.file(""), "not a regular file"},
        {path, "in use by another program"},
        {folder.file("题目.txt"), "not an archive of this program: file is not a database"},
    };
    for (const Case& c : cases) {
        std::string cause;
        EXPECT_FALSE(ArchiveStore::open(c.path, &cause)) << c.path;
        EXPECT_EQ(cause, c.cause) << c.path;
    }
}

TEST_F(ArchiveStoreTest, FileThatCannotBeWrittenIsNotOpened) {
    // Root can write a file without the owner write bit, so the case cannot be made as root.
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const std::string before = fileBytes(path);
    std::string cause;
    // Opening must check the file can be written before touching it, so the read-only file keeps
    // its bytes.
    EXPECT_FALSE(openArchive(path, &cause));
    EXPECT_EQ(cause, "file cannot be written");
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(ArchiveStoreTest, FolderIsNoArchive) {
    EXPECT_FALSE(openArchive(folder.file("")));
}

TEST_F(ArchiveStoreTest, SecondOpenerInTheSameProcessFailsUntilClosed) {
    std::optional<ArchiveStore> first = openArchive(path);
    ASSERT_TRUE(first);
    // While the first store is open a second open of the same path fails, and after close it
    // succeeds again.
    EXPECT_FALSE(openArchive(path));
    first->close();
    EXPECT_TRUE(openArchive(path));
}

TEST_F(ArchiveStoreTest, OpenArchiveKeepsOutEvenPlainReaders) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    sqlite3* reader = nullptr;
    // A read-only connection opens the file, but its first read comes back busy: the open store's
    // hold blocks reading as well as writing.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const sqlite::DatabaseHandle readerHandle(reader);
    EXPECT_EQ(sqlite3_exec(reader, R"(SELECT count(*) FROM "存档")", nullptr, nullptr, nullptr),
              SQLITE_BUSY);
}

TEST_F(ArchiveStoreTest, SecondOpenerInAnotherProcessFailsUntilClosed) {
    // The probe is a separate program, so this checks that the lock binds other processes: free
    // before, refused while the store is open, free after close.
    EXPECT_EQ(runProgram({ARCHIVE_OPEN_PROBE, path}), probe_exit::opened);
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(runProgram({ARCHIVE_OPEN_PROBE, path}), probe_exit::refused);
    store->close();
    EXPECT_EQ(runProgram({ARCHIVE_OPEN_PROBE, path}), probe_exit::opened);
}

TEST_F(ArchiveStoreTest, MakingAnArchiveNeverOverwrites) {
    // The store is a temporary released at the end of this statement, so the file is closed before
    // the create attempt.
    ASSERT_TRUE(openArchive(path)->addRecord(kSample));
    const std::string before = fileBytes(path);
    EXPECT_EQ(createEmptyArchive(path), CreateArchiveResult::AlreadyExists);
    EXPECT_EQ(fileBytes(path), before);

    const std::string other = folder.file("其他.txt");
    writeFile(other, "text");
    // Any file already at the path, archive or not, makes creation report AlreadyExists and leaves
    // its bytes alone.
    EXPECT_EQ(createEmptyArchive(other), CreateArchiveResult::AlreadyExists);
    EXPECT_EQ(fileBytes(other), "text");
}

TEST_F(ArchiveStoreTest, ArchiveCannotBeMadeInAMissingFolder) {
    const std::string inMissingFolder = folder.file("无此文件夹/保存题库.edb");
    // The folder is never made and no file appears.
    EXPECT_EQ(createEmptyArchive(inMissingFolder), CreateArchiveResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
}

TEST_F(ArchiveStoreTest, ToolMakesAnArchiveOnlyWhereNoFileIs) {
    const std::string made = folder.file("新.edb");
    // The tool program makes a new archive at the latest layout version, which then opens empty
    // and accepts records.
    EXPECT_EQ(runProgram({MAKE_EMPTY_ARCHIVE, made}), EXIT_SUCCESS);
    EXPECT_EQ(readInteger(made, kReadLayout), archive_schema::schemaVersion);
    std::optional<ArchiveStore> store = openArchive(made);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->recordCount(), 0);
    ASSERT_TRUE(store->addRecord(kSample));
    store->close();

    const std::string before = fileBytes(made);
    // A second run at the same path must fail and must not change the archive the first run made.
    EXPECT_NE(runProgram({MAKE_EMPTY_ARCHIVE, made}), EXIT_SUCCESS);
    EXPECT_EQ(fileBytes(made), before);
}

// A record's day is written with it and kept by the one change a record
// allows; a date text in any form but the program's own names no day.
TEST_F(ArchiveStoreTest, RecordsKeepTheDayOfTheirDate) {
    // The day count runs from 1899年12月30日 as 0; 2012年2月29日 is 40968, and 67 days after the
    // following 1 March, itself 40969 + 365, comes 2013年5月7日 at 41401. Leading zeros, full-width
    // digits, a day the month lacks, years outside 100 to 9999, trailing text, other separators
    // and the empty text all give no day.
    const std::pair<const char*, std::optional<std::int64_t>> dates[] = {
        {"2013年5月7日", 41401},  {"1899年12月30日", 0},    {"1900年1月1日", 2},
        {"2012年2月29日", 40968}, {"100年1月1日", -657434}, {"9999年12月31日", 2958465},
        {"2013年05月10日", {}},   {"2013年5月07日", {}},    {"２０１３年５月７日", {}},
        {"2013年2月29日", {}},    {"99年12月31日", {}},     {"10000年1月1日", {}},
        {"2013年5月7日8时", {}},  {"2013-5-7", {}},         {"", {}},
    };
    std::vector<std::optional<std::int64_t>> expected;
    {
        // This store closes at the closing brace so that storedDays can open the file.
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        for (const auto& [date, day] : dates) {
            ArchiveRecord record = kSample;
            record.date = date;
            ASSERT_TRUE(store->addRecord(record));
            expected.push_back(day);
        }
    }
    EXPECT_EQ(storedDays(path), expected);
    {
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        // Changes every record, 15 in all, and the days read afterwards must be the same as
        // before.
        for (std::int64_t number = 1; number <= std::ssize(dates); ++number) {
            ASSERT_TRUE(store->modifyAnswerAndMark(number, "20", "×"));
        }
    }
    EXPECT_EQ(storedDays(path), expected);
}

// Files that are not this program's archive, each made at a given path.
struct ForeignFile {
    // Used as the test's name in output and in the generated test names.
    const char* name;
    std::function<void(const std::string&)> make;

    // Lets gtest print a parameter by its name instead of its bytes.
    friend void PrintTo(const ForeignFile& file, std::ostream* out) { *out << file.name; }
};

// Creates the database file if needed and runs the SQL on it; a failing assertion here ends only
// this helper, and the caller's own checks then fail.
void makeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    ASSERT_EQ(sqlite3_exec(opened, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// The application id and layout version of this program's archives, for a database that otherwise
// is not one; the trailing semicolon lets more SQL follow.
std::string ourMarks() {
    return "PRAGMA application_id = " + std::to_string(archive_schema::applicationId) +
           "; PRAGMA user_version = " + std::to_string(archive_schema::schemaVersion) + ";";
}

std::string randomBytes() {
    constexpr std::size_t kSize = 8192;
    // A fixed seed gives the same 8192 bytes on every run, so a failure can be repeated.
    std::mt19937 generator(20130507);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    for (std::size_t i = 0; i < kSize; ++i) {
        bytes.push_back(static_cast<char>(byte(generator)));
    }
    return bytes;
}

class ForeignFileTest : public ::testing::TestWithParam<ForeignFile> {
protected:
    TemporaryFolder folder;
};

TEST_P(ForeignFileTest, IsRefusedAndLeftByteForByte) {
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("保存题库.edb");
    // Each parameter makes its own kind of foreign file at the path before the open is tried.
    GetParam().make(path);
    const std::string before = fileBytes(path);
    std::string cause;
    EXPECT_FALSE(openArchive(path, &cause));
    // Every refusal gives the same leading reason; SQLite's text or other detail may follow.
    EXPECT_TRUE(cause.starts_with("not an archive of this program")) << cause;
    EXPECT_EQ(fileBytes(path), before);
    // Counts the entries in the test's own folder: only the foreign file itself should be there,
    // with no journal left behind by the refused open.
    const auto filesInFolder = std::distance(std::filesystem::directory_iterator(folder.file("")),
                                             std::filesystem::directory_iterator());
    EXPECT_EQ(filesInFolder, 1) << "no journal or other file is left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Archive, ForeignFileTest,
    ::testing::Values(
        ForeignFile{"Empty", [](const std::string& path) { writeFile(path, ""); }},
        ForeignFile{"RandomBytes", [](const std::string& path) { writeFile(path, randomBytes()); }},
        ForeignFile{"Text", [](const std::string& path) { writeFile(path, "题目,答案\n1+1,2\n"); }},
        ForeignFile{"OtherSchema",
                    [](const std::string& path) {
                        // A valid database with none of this program's marks or tables.
                        makeDatabase(path, "CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('x');");
                    }},
        ForeignFile{"OtherProgramsId",
                    [](const std::string& path) {
                        // A real archive whose only difference is the application id.
                        createEmptyArchive(path);
                        makeDatabase(path, "PRAGMA application_id = 7;");
                    }},
        ForeignFile{"OtherVersion",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        // A version number that is neither the first layout nor the current one.
                        makeDatabase(path, "PRAGMA user_version = 99;");
                    }},
        ForeignFile{"OurIdButNoArchiveTable",
                    [](const std::string& path) {
                        // Carries this program's id and version but lacks the records table.
                        makeDatabase(path, ourMarks() + "CREATE TABLE t (a TEXT);");
                    }},
        ForeignFile{"OurIdAndTableMissingAField",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        // The records table without its answer column, so checking the id and
                        // version alone is not enough.
                        makeDatabase(path, R"(ALTER TABLE "存档" DROP COLUMN "答案";)");
                    }},
        ForeignFile{"NextVersion",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        // A version one past what this program knows must be refused, not read as
                        // if it were current.
                        makeDatabase(path, "PRAGMA user_version = " +
                                               std::to_string(archive_schema::schemaVersion + 1));
                    }},
        ForeignFile{"NoSettingTable",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        // Each table of the current layout must be present, the settings table as
                        // well as the records table.
                        makeDatabase(path, R"(DROP TABLE "设置";)");
                    }},
        ForeignFile{"NoResultTable",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        makeDatabase(path, R"(DROP TABLE "测验成绩";)");
                    }},
        ForeignFile{"FirstLayoutOfAnotherProgram",
                    [](const std::string& path) {
                        // A first-layout archive under another program's id must be refused
                        // instead of upgraded.
                        makeFirstLayoutArchive(path, {kSample});
                        makeDatabase(path, "PRAGMA application_id = 7;");
                    }},
        ForeignFile{"FirstLayoutMissingAField",
                    [](const std::string& path) {
                        makeFirstLayoutArchive(path, {kSample});
                        makeDatabase(path, R"(ALTER TABLE "存档" DROP COLUMN "记录";)");
                    }},
        ForeignFile{"FirstLayoutWithAFieldMore",
                    [](const std::string& path) {
                        // First-layout tables that already have the day column: the upgrade would
                        // add it, so such a file is refused.
                        makeFirstLayoutArchive(path, {kSample});
                        makeDatabase(path, R"(ALTER TABLE "存档" ADD COLUMN "日序" INTEGER;)");
                    }},
        ForeignFile{"FirstLayoutMarkedAsTheNewest",
                    [](const std::string& path) {
                        makeFirstLayoutArchive(path, {kSample});
                        // First-layout tables marked with version 2.
                        makeDatabase(path, "PRAGMA user_version = 2;");
                    }}),
    [](const ::testing::TestParamInfo<ForeignFile>& info) { return info.param.name; });

// Records of every kind an archive of the first layout holds: dates in the
// program's form and in others, times of day, empty texts, and held answers
// with zero bytes.
std::vector<ArchiveRecord> firstLayoutRecords() {
    std::vector<ArchiveRecord> records;
    // Twelve dates, each with a known day or none; together with the empty record at the end they
    // give the 13 entries the upgrade test expects.
    const char* dates[] = {"2013年5月7日",
                           "2013年05月10日",
                           "1899年12月30日",
                           "100年1月1日",
                           "9999年12月31日",
                           "2013年5月7日8时",
                           "",
                           "2012年2月29日",
                           "2013年2月29日",
                           "２０１３年５月７日",
                           "2013年5月7日",
                           "99年12月31日"};
    int number = 0;
    for (const char* date : dates) {
        ++number;
        // Records 3, 6, 9 and 12 are marked wrong, even numbers get a time of day, odd ones an
        // empty time, and each held record starts with a zero byte.
        records.push_back({"题" + std::to_string(number), std::to_string(number),
                           number % 3 == 0 ? "×" : "√", date, number % 2 == 0 ? "8时30分" : "",
                           std::string("\x00\x9a", 2) + std::to_string(number)});
    }
    records.push_back(ArchiveRecord{});
    return records;
}

// Records enough that an upgrade outgrows SQLite's page cache (2 MiB unless
// set otherwise), so that pages reach the file before the commit.
std::vector<ArchiveRecord> manyRecords() {
    // 30 000 questions of over 100 bytes each come to more than 3 MB of question text alone, past
    // the 2 MiB cache.
    constexpr int kRecords = 30'000;
    constexpr std::size_t kQuestionBytes = 100;
    std::vector<ArchiveRecord> records;
    for (int number = 1; number <= kRecords; ++number) {
        // Day of month runs 1 to 28, so every date is a valid one with a day number.
        records.push_back({std::to_string(number) + std::string(kQuestionBytes, 'x'), "1", "√",
                           "2013年5月" + std::to_string(number % 28 + 1) + "日", "8时30分",
                           std::string("\x12\x00", 2)});
    }
    return records;
}

class FirstLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        make(firstLayoutRecords());
    }

    // Removes both the archive and any journal beside it so that each call starts with a new
    // first-layout file; the bytes kept in before are what later checks compare against.
    void make(std::vector<ArchiveRecord> filled) {
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-journal");
        records = std::move(filled);
        ASSERT_TRUE(makeFirstLayoutArchive(path, records));
        before = fileBytes(path);
    }

    // The file is the archive of the first layout it was, byte for byte.
    void expectUntouched() const {
        // Read before anything opens the archive, which could mend it.
        EXPECT_EQ(fileBytes(path), before);
        // A hot journal left beside the file would be rolled back at the next open, so the file
        // must not be left half changed waiting for it.
        EXPECT_FALSE(testing_support::hasHotJournal(path));
        EXPECT_EQ(readInteger(path, kReadLayout), archive_schema::firstSchemaVersion);
    }

    TemporaryFolder folder;
    const std::string path = folder.file("保存题库.edb");
    std::vector<ArchiveRecord> records;
    std::string before;
};

TEST_F(FirstLayoutTest, OpenUpgradesKeepingEveryRecordAndItsNumber) {
    std::string cause;
    // The open itself performs the upgrade, and the records come back with their numbers.
    ASSERT_TRUE(openArchive(path, &cause)) << cause;
    EXPECT_EQ(readInteger(path, kReadLayout), archive_schema::schemaVersion);
    EXPECT_EQ(readAllRecords(path), records);
    // One entry per record, in the order of firstLayoutRecords: the days are filled in during the
    // upgrade by the same rule as for a new record.
    const std::vector<std::optional<std::int64_t>> days = {41401, {}, 0,  -657434, 2958465, {}, {},
                                                           40968, {}, {}, 41401,   {},      {}};
    EXPECT_EQ(storedDays(path), days);
    const std::string upgraded = fileBytes(path);
    ASSERT_TRUE(openArchive(path));
    // A second open of the upgraded file must find nothing to do and write nothing.
    EXPECT_EQ(fileBytes(path), upgraded) << "an upgraded archive opens without writing";
}

// The objects of a database, each as its kind, name and columns in order.
std::vector<std::string> layoutOf(const std::string& path) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    std::vector<std::string> objects;
    // Indexes are listed with their SQL and columns, tables with each column's name, type, NOT
    // NULL flag, key position and default; table_xinfo includes hidden columns too. Sorting the
    // lines makes the order in which objects were made not matter.
    std::optional<sqlite::Statement> select = sqlite::Statement::prepare(database.get(), R"(
SELECT o.type || ' ' || o.name || ' ' || coalesce(o.sql, '') || ':' ||
       (SELECT group_concat(c.name || ' ' || c.type || ' ' || c."notnull" || ' ' || c.pk, ', ')
        FROM pragma_table_xinfo(o.name) AS c)
FROM sqlite_schema AS o WHERE o.type = 'index'
UNION ALL
SELECT o.type || ' ' || o.name || ':' ||
       (SELECT group_concat(c.name || ' ' || c.type || ' ' || c."notnull" || ' ' || c.pk ||
                            ' ' || coalesce(c.dflt_value, ''), ', ')
        FROM pragma_table_xinfo(o.name) AS c)
FROM sqlite_schema AS o WHERE o.type = 'table'
ORDER BY 1)");
    while (select && select->step() == sqlite::Step::Row) {
        objects.push_back(select->columnBytes(0));
    }
    return objects;
}

// Every table, column and index of a new archive, and only they, with the
// same records and days as a new archive given the same records.
TEST_F(FirstLayoutTest, UpgradedArchiveIsLaidOutAsANewOne) {
    ASSERT_TRUE(openArchive(path));
    const std::string made = folder.file("新.edb");
    ASSERT_EQ(createEmptyArchive(made), CreateArchiveResult::Created);
    {
        std::optional<ArchiveStore> store = openArchive(made);
        ASSERT_TRUE(store);
        for (const ArchiveRecord& record : records) {
            ASSERT_TRUE(store->addRecord(record));
        }
    }
    const std::vector<std::string> layout = layoutOf(made);
    // Guards against two empty layouts comparing equal.
    EXPECT_GT(layout.size(), 4u);
    // The upgraded file must have exactly the tables, columns and indexes of a newly made archive.
    EXPECT_EQ(layoutOf(path), layout);
    EXPECT_EQ(storedDays(path), storedDays(made));
    EXPECT_EQ(readAllRecords(path), readAllRecords(made));
}

TEST_F(FirstLayoutTest, ProgressCountsEveryStepOnceAndOnlyWhileUpgrading) {
    std::vector<std::pair<int, int>> calls;
    const UpgradeProgress record = [&calls](int done, int total) {
        calls.emplace_back(done, total);
        return true;
    };
    const UpgradeOutcome upgraded = upgradeArchive(path, record);
    EXPECT_EQ(upgraded.status, UpgradeStatus::Upgraded);
    EXPECT_EQ(upgraded.cause, "");
    // Progress is called with done counting 0, 1, 2 up to total, once each, with the same total
    // every time; so there are total + 1 calls.
    ASSERT_GE(calls.size(), 2u);
    const int total = calls.front().second;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i], std::make_pair(static_cast<int>(i), total)) << i;
    }
    EXPECT_EQ(calls.back().first, total);

    calls.clear();
    // An archive already at the latest layout reports Current, and neither upgradeArchive nor open
    // calls the progress function for it.
    EXPECT_EQ(upgradeArchive(path, record).status, UpgradeStatus::Current);
    std::string cause;
    EXPECT_TRUE(ArchiveStore::open(path, &cause, record));
    EXPECT_TRUE(calls.empty());
}

TEST_F(FirstLayoutTest, CancelledUpgradeLeavesTheFileAsItWas) {
    enum class When { First, Midway, Last };
    for (const When when : {When::First, When::Midway, When::Last}) {
        SCOPED_TRACE(static_cast<int>(when));
        make(firstLayoutRecords());
        // First refuses at the first call; Midway once done reaches half of total; Last only at
        // the final call where done equals total, so even a cancel at the very end must undo
        // everything.
        const UpgradeProgress cancel = [when](int done, int total) {
            switch (when) {
                case When::First:
                    return false;
                case When::Midway:
                    return done < total / 2;
                case When::Last:
                    break;
            }
            return done < total;
        };
        const UpgradeOutcome cancelled = upgradeArchive(path, cancel);
        EXPECT_EQ(cancelled.status, UpgradeStatus::Cancelled);
        EXPECT_EQ(cancelled.cause, "open archive: upgrade cancelled");
        expectUntouched();
        // After a cancel the same file still upgrades in full with every record kept.
        EXPECT_EQ(upgradeArchive(path, {}).status, UpgradeStatus::Upgraded);
        EXPECT_EQ(readAllRecords(path), records);
    }
}

// A step of the upgrade refused: while the days are filled in, or at its end.
TEST_F(FirstLayoutTest, FailedUpgradeLeavesTheFileAsItWasAndTheOpenFails) {
    struct Case {
        const char* name;
        const char* obstacle;
        const char* cause;
    };
    // The trigger aborts the update that fills in the days, and the taken name stops the creation
    // of a new table; each cause names the steps down to SQLite's message.
    const Case cases[] = {
        {"TriggerRefusesTheDays",
         R"(CREATE TRIGGER "keep" BEFORE UPDATE ON "存档" BEGIN SELECT RAISE(ABORT, 'kept'); END)",
         "open archive: upgrade archive: fill day numbers: kept"},
        {"NameOfANewTableTaken", R"(CREATE TABLE "测验成绩" ("开始"))",
         "open archive: upgrade archive: add tables and indexes: table \"测验成绩\" already "
         "exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(firstLayoutRecords());
        {
            // The obstacle is added through its own connection, closed at the brace before the
            // upgrade runs.
            sqlite3* opened = nullptr;
            sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
            const sqlite::DatabaseHandle database(opened);
            ASSERT_TRUE(sqlite::execute(database.get(), c.obstacle));
        }
        // Taken again after the obstacle went in, since adding it changed the file.
        before = fileBytes(path);
        const UpgradeOutcome failed = upgradeArchive(path, {});
        EXPECT_EQ(failed.status, UpgradeStatus::Failed);
        EXPECT_EQ(failed.cause, c.cause);
        expectUntouched();
        // A date search opens the archive too, and so runs into the same failed upgrade and
        // reports the same cause, still leaving the file untouched.
        const SearchOutcome search = searchByDate(path, {2013, 5, 7}, {2013, 5, 7});
        EXPECT_EQ(search.status, SearchStatus::OpenFailed);
        EXPECT_EQ(search.cause, c.cause);
        expectUntouched();
    }
}

TEST_F(FirstLayoutTest, FileThatCannotBeWrittenIsNeitherUpgradedNorOpened) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // The write check comes before any upgrade step, so nothing is written.
    const UpgradeOutcome refused = upgradeArchive(path, {});
    EXPECT_EQ(refused.status, UpgradeStatus::Failed);
    EXPECT_EQ(refused.cause, "open archive: file cannot be written");
    EXPECT_EQ(fileBytes(path), before);
}

// The disk refuses the upgrade's writes: at the commit, when the records are
// few, or part way, once pages of many records reached the file.
TEST_F(FirstLayoutTest, UpgradeThatCannotWriteLeavesTheFileAsItWas) {
    constexpr int kChildOpened = 1;
    constexpr int kChildCauseUnnamed = 2;
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "many records" : "few records");
        make(many ? manyRecords() : firstLayoutRecords());
        // The limit is the file's current size, so any write that grows the file fails.
        const auto limit = static_cast<rlim_t>(before.size());
        // Runs in a child process so the size limit does not bind the test itself; the child
        // returns its own codes for an open that succeeded or a cause without the upgrade prefix.
        const int child = testing_support::runWithFileSizeLimit(limit, [&] {
            std::string cause;
            if (openArchive(path, &cause)) {
                return kChildOpened;
            }
            if (!cause.starts_with("upgrade archive: ")) {
                std::fprintf(stderr, "cause: %s\n", cause.c_str());
                return kChildCauseUnnamed;
            }
            return testing_support::kChildPassed;
        });
        // Where the limit cannot be set the case cannot be made.
        if (child == testing_support::kChildNoLimit) {
            GTEST_SKIP() << "the file size limit cannot be set";
        }
        ASSERT_EQ(child, testing_support::kChildPassed);
        expectUntouched();
        // With the limit gone the same file upgrades in full.
        EXPECT_EQ(upgradeArchive(path, {}).status, UpgradeStatus::Upgraded);
        EXPECT_EQ(readAllRecords(path), records);
    }
}

TEST_F(FirstLayoutTest, UpgradeKilledMidwayLeavesTheFirstLayoutToUpgradeNextTime) {
    make(manyRecords());
    const pid_t child = fork();
    if (child == 0) {
        // The child kills itself once half the steps are done, in the middle of the upgrade
        // transaction.
        upgradeArchive(path, [](int done, int total) {
            if (done >= total / 2) {
                raise(SIGKILL);
            }
            return true;
        });
        // Reached only if the upgrade returned without the kill, which makes the status check
        // below fail.
        _exit(EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Killed in the middle of the transaction, whose journal still stands.
    EXPECT_TRUE(testing_support::hasHotJournal(path));
    EXPECT_EQ(readInteger(path, kReadLayout), archive_schema::firstSchemaVersion);
    EXPECT_EQ(fileBytes(path), before);
    // The next upgrade must first roll back the hot journal, then upgrade from the first layout
    // with every record kept.
    EXPECT_EQ(upgradeArchive(path, {}).status, UpgradeStatus::Upgraded);
    EXPECT_EQ(readAllRecords(path), records);
}

// The start's last field takes the right count, so results with different counts differ in their
// start as well.
TestResult testResult(int right, int seconds, TestEnding ending = TestEnding::AllAnswered,
                      const std::string& settings = "20 题，限时 5 分钟，100 以内加减") {
    return {{2026, 3, 7, 9, 5, right}, settings, 20, right, seconds, ending};
}

TEST(TestResultRule, MoreRightOrAsManyInFewerSecondsBeats) {
    struct Case {
        TestResult result;
        TestResult other;
        bool beats;
    };
    // More right wins whatever the time; with as many right, fewer seconds wins and a tie does
    // not; a stopped test beats nothing, while any finished one beats a stopped one.
    const Case cases[] = {
        {testResult(11, 300), testResult(10, 60), true},
        {testResult(10, 59), testResult(10, 60), true},
        {testResult(10, 60), testResult(10, 60), false},
        {testResult(10, 61), testResult(10, 60), false},
        {testResult(9, 10), testResult(10, 60), false},
        {testResult(10, 300, TestEnding::TimeUp), testResult(10, 301), true},
        {testResult(20, 1, TestEnding::Stopped), testResult(0, 300), false},
        {testResult(0, 300), testResult(20, 1, TestEnding::Stopped), true},
        {testResult(20, 1, TestEnding::Stopped), testResult(0, 300, TestEnding::Stopped), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(beats(c.result, c.other), c.beats)
            << c.result.right << " in " << c.result.seconds << " against " << c.other.right
            << " in " << c.other.seconds;
    }
}

TEST(TestResultRule, BestIsTheEarliestOfTheBestAndNeverAStoppedTest) {
    const TestResult first = testResult(10, 60);
    TestResult sameAgain = testResult(10, 60);
    sameAgain.start.day = 8;
    // Latest first, as readTestResults gives them.
    EXPECT_EQ(
        bestResult({testResult(20, 1, TestEnding::Stopped), sameAgain, testResult(9, 5), first}),
        first);
    // A list of only stopped tests has no best, nor does an empty one.
    EXPECT_EQ(bestResult({testResult(20, 1, TestEnding::Stopped)}), std::nullopt);
    EXPECT_EQ(bestResult({}), std::nullopt);
}

class TestResultTest : public ArchiveStoreTest {};

TEST_F(TestResultTest, ResultsReadBackWithTheirSettingsLatestFirst) {
    const TestResult first{{2026, 3, 7, 9, 5, 3}, "甲", 20, 18, 95, TestEnding::AllAnswered};
    const TestResult other{{2026, 3, 7, 10, 0, 0}, "乙", 10, 0, 300, TestEnding::TimeUp};
    const TestResult second{{2026, 12, 31, 23, 59, 59}, "甲", 20, 3, 40, TestEnding::Stopped};
    for (const TestResult& result : {first, other, second}) {
        const TestSaveOutcome saved = saveTestResult(path, result);
        EXPECT_EQ(saved.status, TestResultStatus::Done);
        EXPECT_EQ(saved.cause, "");
    }
    // Results are picked by their settings text and given latest start first.
    const TestReadOutcome read = readTestResults(path, "甲");
    EXPECT_EQ(read.status, TestResultStatus::Done);
    EXPECT_EQ(read.results, (std::vector<TestResult>{second, first}));
    EXPECT_EQ(readTestResults(path, "乙").results, std::vector<TestResult>{other});
    EXPECT_TRUE(readTestResults(path, "丙").results.empty());
}

// Each result saved in turn, with whether it is a new record.
TEST_F(TestResultTest, NewRecordBeatsEveryEarlierResultOfTheSameSettings) {
    struct Step {
        TestResult result;
        bool newRecord;
        std::optional<int> previousBestRight;
    };
    // Steps with the default settings form one run; the previous best never counts a stopped
    // result, and a result needs at least one right answer to be a record.
    const Step steps[] = {
        {testResult(20, 1, TestEnding::Stopped), false, std::nullopt},
        {testResult(10, 60), true, std::nullopt},
        {testResult(9, 30), false, 10},
        {testResult(10, 60), false, 10},
        {testResult(10, 59), true, 10},
        {testResult(5, 10, TestEnding::AllAnswered, "其他设置"), true, std::nullopt},
        // Nothing right is no record, though it is the first; the next right answer is.
        {testResult(0, 60, TestEnding::TimeUp, "零分"), false, std::nullopt},
        {testResult(1, 60, TestEnding::TimeUp, "零分"), true, 0},
        {testResult(20, 2, TestEnding::Stopped), false, 10},
        {testResult(12, 300, TestEnding::TimeUp), true, 10},
        {testResult(11, 20), false, 12},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.result.right) + " in " +
                     std::to_string(step.result.seconds));
        const TestSaveOutcome saved = saveTestResult(path, step.result);
        ASSERT_EQ(saved.status, TestResultStatus::Done);
        EXPECT_EQ(saved.newRecord, step.newRecord);
        EXPECT_EQ(saved.previousBest ? std::optional(saved.previousBest->right) : std::nullopt,
                  step.previousBestRight);
    }
    // Eight of the steps use the default settings, and the best of them is 12 right, since stopped
    // results are left out.
    const std::vector<TestResult> all = readTestResults(path, testResult(0, 0).settings).results;
    EXPECT_EQ(all.size(), 8u);
    EXPECT_EQ(bestResult(all), testResult(12, 300, TestEnding::TimeUp));
}

TEST_F(TestResultTest, ImpossibleNumbersAreRefusedAndNothingIsSaved) {
    TestResult moreRightThanAsked = testResult(21, 60);
    TestResult negativeSeconds = testResult(10, -1);
    TestResult negativeQuestions = testResult(0, 60);
    negativeQuestions.questions = -1;
    // More right than questions, negative seconds and a negative question count each break a CHECK
    // constraint in the table.
    for (const TestResult& result : {moreRightThanAsked, negativeSeconds, negativeQuestions}) {
        const TestSaveOutcome refused = saveTestResult(path, result);
        EXPECT_EQ(refused.status, TestResultStatus::Failed);
        EXPECT_TRUE(refused.cause.starts_with("insert result: CHECK constraint failed"))
            << refused.cause;
    }
    // Nothing of the refused results is saved.
    EXPECT_TRUE(readTestResults(path, testResult(0, 0).settings).results.empty());
}

TEST_F(TestResultTest, UnopenableArchiveIsAnOpenFailureWithItsCause) {
    const std::string missing = folder.file("无此文件.edb");
    const TestSaveOutcome saved = saveTestResult(missing, testResult(10, 60));
    EXPECT_EQ(saved.status, TestResultStatus::OpenFailed);
    EXPECT_EQ(saved.cause, "open archive: file is missing");
    // Holding the archive open makes the read fail as in use, with the open step's prefix before
    // the cause.
    std::optional<ArchiveStore> inUse = openArchive(path);
    ASSERT_TRUE(inUse);
    const TestReadOutcome read = readTestResults(path, "甲");
    EXPECT_EQ(read.status, TestResultStatus::OpenFailed);
    EXPECT_EQ(read.cause, "open archive: in use by another program");
}

}  // namespace
}  // namespace xiaoxi
