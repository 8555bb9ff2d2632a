#include "archive/archive_store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>
#include <random>

#include "tests/archive/archive_open_probe.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::fileBytes;
using testing_support::runProgram;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

const ArchiveRecord kSample{"12＋7",        "19",      "√",
                            "2013年5月7日", "8时30分", std::string("\x9a\x00\x31", 3)};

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
    EXPECT_EQ(store->readField(1, 0), std::nullopt);
    EXPECT_EQ(store->readField(1, 7), std::nullopt);
    EXPECT_EQ(store->readField(1, "备注"), std::nullopt);
    EXPECT_EQ(store->readField(2, 1), std::nullopt);
    EXPECT_EQ(store->readRecord(0), std::nullopt);
}

TEST_F(ArchiveStoreTest, EmptyTextsStayEmptyTexts) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->addRecord(ArchiveRecord{}));
    EXPECT_EQ(store->readRecord(1), ArchiveRecord{});
}

TEST_F(ArchiveStoreTest, ModifyingChangesOnlyAnswerAndMark) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->addRecord(kSample));
    ASSERT_TRUE(store->addRecord(kSample));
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
    EXPECT_FALSE(store->clearRecords(&cause));
    EXPECT_EQ(cause, "begin transaction: archive is closed");
}

TEST_F(ArchiveStoreTest, OpeningAndClosingWritesNothing) {
    const std::string before = fileBytes(path);
    ASSERT_TRUE(openArchive(path));
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(ArchiveStoreTest, MissingFileIsNotCreated) {
    const std::string missing = folder.file("无此文件.edb");
    EXPECT_FALSE(openArchive(missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ArchiveStoreTest, RefusedOpenNamesItsCause) {
    std::optional<ArchiveStore> holder = openArchive(path);
    ASSERT_TRUE(holder);
    writeFile(folder.file("题目.txt"), "题目,答案\n1+1,2\n");
    struct Case {
        std::string path;
        const char* cause;
    };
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
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const std::string before = fileBytes(path);
    std::string cause;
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
    EXPECT_FALSE(openArchive(path));
    first->close();
    EXPECT_TRUE(openArchive(path));
}

TEST_F(ArchiveStoreTest, OpenArchiveKeepsOutEvenPlainReaders) {
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const sqlite::DatabaseHandle readerHandle(reader);
    EXPECT_EQ(sqlite3_exec(reader, R"(SELECT count(*) FROM "存档")", nullptr, nullptr, nullptr),
              SQLITE_BUSY);
}

TEST_F(ArchiveStoreTest, SecondOpenerInAnotherProcessFailsUntilClosed) {
    EXPECT_EQ(runProgram({ARCHIVE_OPEN_PROBE, path}), probe_exit::opened);
    std::optional<ArchiveStore> store = openArchive(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(runProgram({ARCHIVE_OPEN_PROBE, path}), probe_exit::refused);
    store->close();
    EXPECT_EQ(runProgram({ARCHIVE_OPEN_PROBE, path}), probe_exit::opened);
}

TEST_F(ArchiveStoreTest, MakingAnArchiveNeverOverwrites) {
    ASSERT_TRUE(openArchive(path)->addRecord(kSample));
    const std::string before = fileBytes(path);
    EXPECT_EQ(createEmptyArchive(path), CreateArchiveResult::AlreadyExists);
    EXPECT_EQ(fileBytes(path), before);

    const std::string other = folder.file("其他.txt");
    writeFile(other, "text");
    EXPECT_EQ(createEmptyArchive(other), CreateArchiveResult::AlreadyExists);
    EXPECT_EQ(fileBytes(other), "text");
}

TEST_F(ArchiveStoreTest, ArchiveCannotBeMadeInAMissingFolder) {
    const std::string inMissingFolder = folder.file("无此文件夹/保存题库.edb");
    EXPECT_EQ(createEmptyArchive(inMissingFolder), CreateArchiveResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
}

TEST_F(ArchiveStoreTest, ToolMakesAnArchiveOnlyWhereNoFileIs) {
    const std::string made = folder.file("新.edb");
    EXPECT_EQ(runProgram({MAKE_EMPTY_ARCHIVE, made}), EXIT_SUCCESS);
    std::optional<ArchiveStore> store = openArchive(made);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->recordCount(), 0);
    ASSERT_TRUE(store->addRecord(kSample));
    store->close();

    const std::string before = fileBytes(made);
    EXPECT_NE(runProgram({MAKE_EMPTY_ARCHIVE, made}), EXIT_SUCCESS);
    EXPECT_EQ(fileBytes(made), before);
}

// Files that are not this program's archive, each made at a given path.
struct ForeignFile {
    const char* name;
    std::function<void(const std::string&)> make;

    friend void PrintTo(const ForeignFile& file, std::ostream* out) { *out << file.name; }
};

void makeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    ASSERT_EQ(sqlite3_exec(opened, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

std::string ourMarks() {
    return "PRAGMA application_id = " + std::to_string(archive_schema::applicationId) +
           "; PRAGMA user_version = " + std::to_string(archive_schema::schemaVersion) + ";";
}

std::string randomBytes() {
    constexpr std::size_t kSize = 8192;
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
    GetParam().make(path);
    const std::string before = fileBytes(path);
    std::string cause;
    EXPECT_FALSE(openArchive(path, &cause));
    EXPECT_TRUE(cause.starts_with("not an archive of this program")) << cause;
    EXPECT_EQ(fileBytes(path), before);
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
                        makeDatabase(path, "CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('x');");
                    }},
        ForeignFile{"OtherProgramsId",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        makeDatabase(path, "PRAGMA application_id = 7;");
                    }},
        ForeignFile{"OtherVersion",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        makeDatabase(path, "PRAGMA user_version = 99;");
                    }},
        ForeignFile{"OurIdButNoArchiveTable",
                    [](const std::string& path) {
                        makeDatabase(path, ourMarks() + "CREATE TABLE t (a TEXT);");
                    }},
        ForeignFile{"OurIdAndTableMissingAField",
                    [](const std::string& path) {
                        createEmptyArchive(path);
                        makeDatabase(path, R"(ALTER TABLE "存档" DROP COLUMN "记录";)");
                    }}),
    [](const ::testing::TestParamInfo<ForeignFile>& info) { return info.param.name; });

}  // namespace
}  // namespace xiaoxi
