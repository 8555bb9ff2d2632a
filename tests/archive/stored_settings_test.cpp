/*
 * Tests reading and storing settings as name/value pairs inside an archive file, and upgrading an
 * archive of the second layout, which lacks the settings table. Storing replaces the whole stored
 * set at once. The tests check that records survive a store, that a refused write leaves the
 * earlier set in place, and that a file that is not an archive is left byte for byte as it was.
 * SecondLayoutTest turns a fresh archive into the second layout, then checks upgradeArchive's
 * progress calls, its cancellation and its failure.
 */
#include "archive/stored_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_store.h"
#include "archive/layout_upgrade.h"
#include "tests/archive/archive_test_support.h"

namespace xiaoxi {
namespace {

using testing_support::fileBytes;
using testing_support::readAllRecords;
using testing_support::readInteger;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

// Reads the schema version SQLite keeps in the file header.
constexpr char kReadLayout[] = "PRAGMA user_version";

// The second record's last field holds a zero byte, so it is built with an explicit length to keep
// the zero and the byte after it.
const std::vector<ArchiveRecord> kRecords = {
    {"3＋4＝", "7", "√", "2026年3月7日", "8:05:09", "\x01\x02"},
    {"9－5＝", "5", "×", "2026年3月8日", "18:00:00", std::string("\x00\x7f", 2)},
};

// Opens read-write without create, so the archive must already exist. An ASSERT here leaves only
// this helper, but the test is still marked failed.
void execute(const std::string& path, const std::string& sql) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    ASSERT_EQ(sqlite3_exec(opened, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_EQ(createEmptyArchive(path), CreateArchiveResult::Created);
    }

    TemporaryFolder folder;
    const std::string path = folder.file("保存题库.edb");
};

TEST_F(StoredSettingsTest, NewArchiveHoldsNoSettings) {
    const StoredSettingsOutcome read = readStoredSettings(path);
    EXPECT_EQ(read.status, StoredSettingsStatus::Done);
    EXPECT_TRUE(read.values.empty());
}

TEST_F(StoredSettingsTest, StoredValuesReadBackWholeAndReplaceTheEarlier) {
    // An empty value is a value in its own right and must read back as empty.
    const SettingValues first = {{"txtMin1", "1"}, {"txtMax1", "9"}, {"答案最大", ""}};
    ASSERT_EQ(storeSettings(path, first).status, StoredSettingsStatus::Done);
    EXPECT_EQ(readStoredSettings(path).values, first);

    const SettingValues second = {{"txtMin1", "-0.5"}, {"表内乘法", "是"}};
    ASSERT_EQ(storeSettings(path, second).status, StoredSettingsStatus::Done);
    // The second store drops txtMax1 and 答案最大 because they are not in the new set.
    EXPECT_EQ(readStoredSettings(path).values, second) << "names no longer stored are gone";
}

TEST_F(StoredSettingsTest, RecordsStayAsTheyWere) {
    {
        std::optional<ArchiveStore> store = openArchive(path);
        ASSERT_TRUE(store);
        for (const ArchiveRecord& record : kRecords) {
            ASSERT_TRUE(store->addRecord(record));
        }
    }
    ASSERT_EQ(storeSettings(path, {{"a", "b"}}).status, StoredSettingsStatus::Done);
    EXPECT_EQ(readAllRecords(path), kRecords);
}

TEST_F(StoredSettingsTest, FailedWriteKeepsTheEarlierSettings) {
    const SettingValues kept = {{"txtMin1", "2"}};
    ASSERT_EQ(storeSettings(path, kept).status, StoredSettingsStatus::Done);
    // The trigger aborts any insert of the name refused, with the message kept.
    execute(path, R"(CREATE TRIGGER "keep" BEFORE INSERT ON "设置" WHEN NEW."名称" = 'refused'
BEGIN SELECT RAISE(ABORT, 'kept'); END)");

    // "a" would insert fine, yet the earlier set survives whole, so the write fails as one unit
    // and the cause carries SQLite's message.
    const StoredSettingsOutcome failed = storeSettings(path, {{"a", "1"}, {"refused", "2"}});
    EXPECT_EQ(failed.status, StoredSettingsStatus::Failed);
    EXPECT_NE(failed.cause.find("kept"), std::string::npos) << failed.cause;
    EXPECT_EQ(readStoredSettings(path).values, kept);
}

TEST_F(StoredSettingsTest, FileOfAnotherKindIsNeitherReadNorWritten) {
    const std::string other = folder.file("其他.txt");
    writeFile(other, "not an archive");
    EXPECT_EQ(readStoredSettings(other).status, StoredSettingsStatus::OpenFailed);
    const StoredSettingsOutcome stored = storeSettings(other, {{"a", "1"}});
    EXPECT_EQ(stored.status, StoredSettingsStatus::OpenFailed);
    EXPECT_FALSE(stored.cause.empty());
    // A failed open leaves the file's bytes untouched.
    EXPECT_EQ(fileBytes(other), "not an archive");
    // A missing file fails to open and is not created.
    EXPECT_EQ(readStoredSettings(folder.file("无此文件.edb")).status,
              StoredSettingsStatus::OpenFailed);
}

// The second layout is the newest without the settings table.
class SecondLayoutTest : public StoredSettingsTest {
protected:
    void SetUp() override {
        StoredSettingsTest::SetUp();
        {
            std::optional<ArchiveStore> store = openArchive(path);
            ASSERT_TRUE(store);
            for (const ArchiveRecord& record : kRecords) {
                ASSERT_TRUE(store->addRecord(record));
            }
        }
        // Dropping the settings table and setting user_version to 2 gives the second layout while
        // keeping the records.
        execute(path, R"(DROP TABLE "设置"; PRAGMA user_version = 2;)");
        // Kept to prove that a cancelled upgrade changes nothing.
        before = fileBytes(path);
    }

    std::string before;
};

TEST_F(SecondLayoutTest, OpenUpgradesToTheNewestKeepingEveryRecord) {
    std::vector<std::pair<int, int>> calls;
    const UpgradeOutcome upgraded = upgradeArchive(path, [&calls](int done, int total) {
        // The callback receives steps done and the step total; returning true lets the upgrade go
        // on.
        calls.emplace_back(done, total);
        return true;
    });
    EXPECT_EQ(upgraded.status, UpgradeStatus::Upgraded) << upgraded.cause;
    // One step: a call before it (0, 1) and a call after it (1, 1).
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(readInteger(path, kReadLayout), archive_schema::schemaVersion);
    EXPECT_EQ(readAllRecords(path), kRecords);
    EXPECT_EQ(readStoredSettings(path).status, StoredSettingsStatus::Done);
    ASSERT_EQ(storeSettings(path, {{"a", "1"}}).status, StoredSettingsStatus::Done);
}

TEST_F(SecondLayoutTest, CancelledUpgradeLeavesTheFileAsItWas) {
    // Refusing at the first progress call cancels the upgrade before anything is written.
    const UpgradeOutcome cancelled = upgradeArchive(path, [](int, int) { return false; });
    EXPECT_EQ(cancelled.status, UpgradeStatus::Cancelled);
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(readInteger(path, kReadLayout), archive_schema::secondSchemaVersion);
}

TEST_F(SecondLayoutTest, SecondLayoutWithoutItsResultTableIsAnotherFile) {
    execute(path, R"(DROP TABLE "测验成绩")");
    const std::string changed = fileBytes(path);
    // A second layout must also hold "测验成绩"; without it the upgrade fails, even with an empty
    // callback, and leaves the bytes unchanged.
    EXPECT_EQ(upgradeArchive(path, {}).status, UpgradeStatus::Failed);
    EXPECT_EQ(fileBytes(path), changed);
}

}  // namespace
}  // namespace xiaoxi
