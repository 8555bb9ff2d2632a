// The one place that knows how the archive file is laid out: its table, its
// fields, its indexes, the marks that tell it from any other file, and the SQL
// that reads and writes it.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xiaoxi {

// The six fields of a saved question, numbered from 1 in their order.
enum class Field { Question = 1, Answer, Mark, Date, Time, Record };

inline constexpr int fieldCount = 6;

// Names by which the fields are reached; the system relies on 题目, 日期 and 记录.
inline constexpr std::array<std::string_view, fieldCount> fieldNames = {"题目", "答案", "批改",
                                                                        "日期", "时间", "记录"};

std::optional<Field> fieldByNumber(int number);
std::optional<Field> fieldByName(std::string_view name);

namespace archive_schema {

// Marks written into the file header: the application id is this program's own
// ("XXSX"), the user version the layout below.
inline constexpr std::int32_t applicationId = 0x58585358;
inline constexpr std::int32_t schemaVersion = 1;

// Record numbers are the row ids. Without AUTOINCREMENT a new row takes the
// highest id plus one, so ids run 1, 2, 3 in insertion order and start again at
// 1 once every record is deleted, exactly as the records are numbered.
inline constexpr char createTables[] =
    R"(CREATE TABLE "存档" (
    "编号" INTEGER PRIMARY KEY,
    "题目" TEXT NOT NULL COLLATE BINARY,
    "答案" TEXT NOT NULL COLLATE BINARY,
    "批改" TEXT NOT NULL COLLATE BINARY,
    "日期" TEXT NOT NULL COLLATE BINARY,
    "时间" TEXT NOT NULL COLLATE BINARY,
    "记录" BLOB NOT NULL
);
CREATE INDEX "存档按日期" ON "存档" ("日期");
CREATE INDEX "存档按题目日期时间" ON "存档" ("题目", "日期", "时间");
)";

inline constexpr char readApplicationId[] = "PRAGMA application_id";
inline constexpr char readSchemaVersion[] = "PRAGMA user_version";
inline constexpr char readColumnNames[] =
    R"(SELECT name FROM pragma_table_info('存档') ORDER BY cid)";
inline constexpr std::string_view recordNumberColumn = "编号";

inline constexpr char countRecords[] = R"(SELECT count(*) FROM "存档")";
inline constexpr char readRecord[] =
    R"(SELECT "题目", "答案", "批改", "日期", "时间", "记录" FROM "存档" WHERE "编号" = ?1)";
inline constexpr char insertRecord[] =
    R"(INSERT INTO "存档" ("题目", "答案", "批改", "日期", "时间", "记录")
VALUES (?1, ?2, ?3, ?4, ?5, ?6))";
// A changed row whose record is not known belongs to the earliest record of
// its question, date and time; 0 when there is none.
inline constexpr char earliestRecordOfMatch[] =
    R"(SELECT coalesce(min("编号"), 0) FROM "存档"
WHERE "题目" = ?1 AND "日期" = ?2 AND "时间" = ?3)";
// Rewrites a changed row's record only while it still holds the row's
// question, date and time: numbers start again at 1 after a clear, so a number
// kept from before may since have been given to another question.
inline constexpr char updateAnswerAndMarkOfRecord[] =
    R"(UPDATE "存档" SET "答案" = ?2, "批改" = ?3
WHERE "编号" = ?1 AND "题目" = ?4 AND "日期" = ?5 AND "时间" = ?6)";
inline constexpr char updateAnswerAndMark[] =
    R"(UPDATE "存档" SET "答案" = ?2, "批改" = ?3 WHERE "编号" = ?1)";
inline constexpr char deleteAllRecords[] = R"(DELETE FROM "存档")";
inline constexpr char countRecordsBetweenDates[] =
    R"(SELECT count(*) FROM "存档" WHERE "日期" >= ?1 AND "日期" < ?2)";
// The search reads the six fields followed by the record number, which the
// rows it finds keep so that a correction can find its record again.
// The records whose date text lies within [?1, ?2), read backwards along the
// date index: date texts from the highest down and, within one, the later
// records first, with no sorting.
inline constexpr char recordsBetweenDatesNewestFirst[] =
    R"(SELECT "题目", "答案", "批改", "日期", "时间", "记录", "编号" FROM "存档"
WHERE "日期" >= ?1 AND "日期" < ?2 ORDER BY "日期" DESC, "编号" DESC)";
// The whole table in the order it is stored, the later records first, for
// searches that take in much of it.
inline constexpr char allRecordsNewestFirst[] =
    R"(SELECT "题目", "答案", "批改", "日期", "时间", "记录", "编号" FROM "存档"
ORDER BY "编号" DESC)";
// Records are numbered from 1 without gaps, so the highest number is the
// number of records, found without reading an index as count(*) does; were
// there gaps, the table would only look larger than it is.
inline constexpr char highestRecordNumber[] = R"(SELECT max("编号") FROM "存档")";

// The column of a field in the statements that read whole records.
constexpr int resultColumn(Field field) {
    return static_cast<int>(field) - 1;
}

// The column of the record number in the statements of the search.
inline constexpr int recordNumberResultColumn = fieldCount;

}  // namespace archive_schema

enum class CreateArchiveResult { Created, AlreadyExists, Failed };

// Makes a new archive with no records; an existing file is never touched.
CreateArchiveResult createEmptyArchive(const std::string& path);

enum class ArchiveCheck {
    Archive,
    OtherFile,   // a database, but not laid out as this program's archive
    Unreadable,  // SQLite could not read it; its message on the connection says why
};

// Whether an open database is laid out as this program's archive. Reads only,
// so a file of any other kind is left exactly as it was.
ArchiveCheck checkArchive(sqlite3* database);

}  // namespace xiaoxi
