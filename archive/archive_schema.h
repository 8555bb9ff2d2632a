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
inline constexpr std::int32_t schemaVersion = 3;
// The older layouts, which an open upgrades in place to the newest: the first
// holds the records alone, without their day numbers; the second lacks the
// remembered settings.
inline constexpr std::int32_t firstSchemaVersion = 1;
inline constexpr std::int32_t secondSchemaVersion = 2;

// Record numbers are the row ids. Without AUTOINCREMENT a new row takes the
// highest id plus one, so ids run 1, 2, 3 in insertion order and start again at
// 1 once every record is deleted, exactly as the records are numbered.
// "日序" is the day the date text names, as dayNumberOfDateText reads it, and
// NULL for a date text that names no day in the form the program writes: the
// date text does not sort in the order of time, the day does. It is the last
// column, where the upgrade adds it to a table of the first layout.
inline constexpr char createRecordTable[] =
    R"(CREATE TABLE "存档" (
    "编号" INTEGER PRIMARY KEY,
    "题目" TEXT NOT NULL COLLATE BINARY,
    "答案" TEXT NOT NULL COLLATE BINARY,
    "批改" TEXT NOT NULL COLLATE BINARY,
    "日期" TEXT NOT NULL COLLATE BINARY,
    "时间" TEXT NOT NULL COLLATE BINARY,
    "记录" BLOB NOT NULL,
    "日序" INTEGER
);
CREATE INDEX "存档按题目日期时间" ON "存档" ("题目", "日期", "时间");
)";

// What the second layout adds to the first, made alike by a new archive and by
// the upgrade, one statement at a time: the index of the search, the indexes
// of the wrong-answer notebook, and the results of timed tests. The notebook's
// indexes split the records by their mark (the right mark is
// engine_texts::rightMark), and a partial index serves only statements that
// name its condition word for word; each holds the mark too, without which
// SQLite reads the table for it. 开始 is the start as "YYYY-MM-DD HH:MM:SS";
// 结束 is the code of TestEnding.
inline constexpr std::array<const char*, 5> layoutTwoAdditions = {
    R"(CREATE INDEX "存档按日序" ON "存档" ("日序", "编号"))",
    R"(CREATE INDEX "存档错题" ON "存档" ("题目", "日序", "时间", "日期", "记录", "批改")
WHERE "批改" <> '√')",
    R"(CREATE INDEX "存档对题" ON "存档" ("题目", "日序", "时间", "批改") WHERE "批改" = '√')",
    R"(CREATE TABLE "测验成绩" (
    "编号" INTEGER PRIMARY KEY,
    "开始" TEXT NOT NULL,
    "设置" TEXT NOT NULL COLLATE BINARY,
    "题数" INTEGER NOT NULL CHECK ("题数" >= 0),
    "答对" INTEGER NOT NULL CHECK ("答对" BETWEEN 0 AND "题数"),
    "用时" INTEGER NOT NULL CHECK ("用时" >= 0),
    "结束" INTEGER NOT NULL CHECK ("结束" BETWEEN 0 AND 2)
))",
    R"(CREATE INDEX "测验成绩按设置" ON "测验成绩" ("设置", "答对" DESC, "用时"))",
};

// What the third layout adds to the second: the settings the window had when
// it last closed or started a run, a value per name, written as the shell
// reads them back.
inline constexpr std::array<const char*, 1> layoutThreeAdditions = {
    R"(CREATE TABLE "设置" ("名称" TEXT PRIMARY KEY NOT NULL, "值" TEXT NOT NULL) WITHOUT ROWID)",
};

inline constexpr char readApplicationId[] = "PRAGMA application_id";
inline constexpr char readSchemaVersion[] = "PRAGMA user_version";
inline constexpr char readColumnNames[] =
    R"(SELECT name FROM pragma_table_info('存档') ORDER BY cid)";
inline constexpr char readResultColumnNames[] =
    R"(SELECT name FROM pragma_table_info('测验成绩') ORDER BY cid)";
inline constexpr char readSettingColumnNames[] =
    R"(SELECT name FROM pragma_table_info('设置') ORDER BY cid)";
inline constexpr std::string_view recordNumberColumn = "编号";
inline constexpr std::string_view dayNumberColumn = "日序";
inline constexpr std::array<std::string_view, 7> resultColumnNames = {
    "编号", "开始", "设置", "题数", "答对", "用时", "结束"};
inline constexpr std::array<std::string_view, 2> settingColumnNames = {"名称", "值"};

// The upgrade from the first layout, in one transaction: the day column is
// added, filled a span of record numbers [?1, ?2] at a time by the function
// registered under dayNumberFunction, the date index the search no longer
// needs is dropped, and the second layout's additions are made.
inline constexpr char dayNumberFunction[] = "xiaoxi_day_number";
inline constexpr char addDayColumn[] = R"(ALTER TABLE "存档" ADD COLUMN "日序" INTEGER)";
inline constexpr char recordNumberSpan[] = R"(SELECT min("编号"), max("编号") FROM "存档")";
inline constexpr char fillDayNumbers[] =
    R"(UPDATE "存档" SET "日序" = xiaoxi_day_number("日期") WHERE "编号" BETWEEN ?1 AND ?2)";
inline constexpr char dropDateIndex[] = R"(DROP INDEX "存档按日期")";

inline constexpr char countRecords[] = R"(SELECT count(*) FROM "存档")";
inline constexpr char readRecord[] =
    R"(SELECT "题目", "答案", "批改", "日期", "时间", "记录" FROM "存档" WHERE "编号" = ?1)";
// ?7 is the day number of the date ?4, or NULL; bindRecord binds all seven.
inline constexpr char insertRecord[] =
    R"(INSERT INTO "存档" ("题目", "答案", "批改", "日期", "时间", "记录", "日序")
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7))";
inline constexpr int dayNumberParameter = 7;
// A changed row whose record is not known belongs to the earliest record of
// its question, date and time; 0 when there is none.
inline constexpr char earliestRecordOfMatch[] =
    R"(SELECT coalesce(min("编号"), 0) FROM "存档"
WHERE "题目" = ?1 AND "日期" = ?2 AND "时间" = ?3)";
// Rewrites a changed row's record only while it still holds the row's
// question, date and time: numbers start again at 1 after a clear, so a number
// kept from before may since have been given to another question. The date
// stays, and with it the day number.
inline constexpr char updateAnswerAndMarkOfRecord[] =
    R"(UPDATE "存档" SET "答案" = ?2, "批改" = ?3
WHERE "编号" = ?1 AND "题目" = ?4 AND "日期" = ?5 AND "时间" = ?6)";
// Whether record ?1 still holds question ?2, date ?3 and time ?4, as the
// statement above asks before it rewrites the record.
inline constexpr char recordHoldsAnswer[] =
    R"(SELECT count(*) FROM "存档" WHERE "编号" = ?1 AND "题目" = ?2 AND "日期" = ?3 AND "时间" = ?4)";
inline constexpr char updateAnswerAndMark[] =
    R"(UPDATE "存档" SET "答案" = ?2, "批改" = ?3 WHERE "编号" = ?1)";
inline constexpr char deleteAllRecords[] = R"(DELETE FROM "存档")";
// The search reads the six fields followed by the record number, which the
// rows it finds keep so that a correction can find its record again.
// The records of the days [?1, ?2] along the day index, the earliest day first
// and, within a day, the earlier records first, with no sorting. Read in this
// direction each record is found next to the one before it in the table, as
// records are mostly saved in the order of their days; the search puts them
// in the grid from the bottom up.
inline constexpr char countRecordsBetweenDays[] =
    R"(SELECT count(*) FROM "存档" WHERE "日序" BETWEEN ?1 AND ?2)";
inline constexpr char recordsBetweenDays[] =
    R"(SELECT "题目", "答案", "批改", "日期", "时间", "记录", "编号" FROM "存档"
WHERE "日序" BETWEEN ?1 AND ?2 ORDER BY "日序", "编号")";

// The wrong-answer notebook, read from its indexes alone. The wrong answers,
// each question's together: 题目, 日序, 时间, 日期, 记录 and the record number.
inline constexpr char wrongAnswersByQuestion[] =
    R"(SELECT "题目", "日序", "时间", "日期", "记录", "编号" FROM "存档"
WHERE "批改" <> '√' ORDER BY "题目")";
// The right answers to question ?1 from day ?2 on, the earliest day first:
// 日序 and 时间. Right answers on no day are not among them.
inline constexpr char rightAnswersFromDay[] =
    R"(SELECT "日序", "时间" FROM "存档"
WHERE "题目" = ?1 AND "批改" = '√' AND "日序" >= ?2 ORDER BY "日序")";

// The statistics, from the notebook's indexes alone. Each statement names its
// partial index's condition word for word, or SQLite would read the table;
// ordered by the question, each text's records come together, so a text is
// classified once however often it was asked.
inline constexpr char wrongAnswersForStatistics[] =
    R"(SELECT "题目", "日序", "编号" FROM "存档" WHERE "批改" <> '√' ORDER BY "题目")";
inline constexpr char rightAnswersForStatistics[] =
    R"(SELECT "题目", "日序", "编号" FROM "存档" WHERE "批改" = '√' ORDER BY "题目")";
namespace answersByQuestionColumn {
inline constexpr int question = 0;
inline constexpr int day = 1;
inline constexpr int record = 2;
}  // namespace answersByQuestionColumn
// Two statements, so that each is answered from an end of the day index.
inline constexpr char firstDay[] = R"(SELECT min("日序") FROM "存档")";
inline constexpr char lastDay[] = R"(SELECT max("日序") FROM "存档")";

// The results of timed tests. Each statement reads the columns 开始, 设置,
// 题数, 答对, 用时 and 结束 in this order.
inline constexpr char insertTestResult[] =
    R"(INSERT INTO "测验成绩" ("开始", "设置", "题数", "答对", "用时", "结束")
VALUES (?1, ?2, ?3, ?4, ?5, ?6))";
inline constexpr char testResultsOfSettingsLatestFirst[] =
    R"(SELECT "开始", "设置", "题数", "答对", "用时", "结束" FROM "测验成绩"
WHERE "设置" = ?1 ORDER BY "编号" DESC)";
inline constexpr char allTestResults[] =
    R"(SELECT "开始", "设置", "题数", "答对", "用时", "结束" FROM "测验成绩" ORDER BY "编号")";
// The best result of the settings by the rule of beats: the most right
// answers, then the fewest seconds, then the earliest; stopped tests (结束 2) never.
inline constexpr char bestTestResultOfSettings[] =
    R"(SELECT "开始", "设置", "题数", "答对", "用时", "结束" FROM "测验成绩"
WHERE "设置" = ?1 AND "结束" <> 2 ORDER BY "答对" DESC, "用时", "编号" LIMIT 1)";

// The remembered settings, replaced whole: every name and value.
inline constexpr char readSettings[] = R"(SELECT "名称", "值" FROM "设置" ORDER BY "名称")";
inline constexpr char deleteSettings[] = R"(DELETE FROM "设置")";
inline constexpr char insertSetting[] = R"(INSERT INTO "设置" ("名称", "值") VALUES (?1, ?2))";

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
    Archive,       // in the newest layout
    FirstLayout,   // this program's archive in the first layout, which an open upgrades
    SecondLayout,  // in the second layout, which an open upgrades as well
    OtherFile,     // a database, but not laid out as this program's archive
    Unreadable,    // SQLite could not read it; its message on the connection says why
};

// Whether an open database is laid out as this program's archive, and in which
// layout. Reads only, so a file of any other kind is left exactly as it was.
ArchiveCheck checkArchive(sqlite3* database);

}  // namespace xiaoxi
