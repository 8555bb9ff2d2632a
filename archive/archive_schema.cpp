/*
 * Maps field numbers and names to Field values, builds a new empty archive, and judges whether an
 * open database is laid out as this program's archive. createEmptyArchive first makes an empty
 * file exclusively, then writeSchema opens it and, in one transaction, writes the header marks,
 * the record table and the second and third layout additions. If any of that fails, the file is
 * removed. checkArchive only reads: it takes the application id and user version, then compares
 * each required table's column names, in order, against the expected lists to tell the newest
 * layout from the older two and from foreign files.
 */
#include "archive/archive_schema.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "archive/sqlite_handles.h"

namespace xiaoxi {

// Enum values start at 1, so a valid number casts straight across: 3 gives Mark, while 0 or 7 give
// nothing.
std::optional<Field> fieldByNumber(int number) {
    if (number < 1 || number > fieldCount) {
        return std::nullopt;
    }
    return static_cast<Field>(number);
}

// Linear exact-byte search over fieldNames; index i stands for Field i+1, so "日期" at index 3 gives
// Date (4).
std::optional<Field> fieldByName(std::string_view name) {
    for (int i = 0; i < fieldCount; ++i) {
        if (fieldNames[i] == name) {
            return static_cast<Field>(i + 1);
        }
    }
    return std::nullopt;
}

namespace {

// The file must already exist, since no create flag is passed. The handle is wrapped before the
// result is checked because sqlite3_open_v2 may hand back a connection even when it fails.
bool writeSchema(const std::string& path) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    if (result != SQLITE_OK) {
        return false;
    }
    const std::string marks =
        "PRAGMA application_id = " + std::to_string(archive_schema::applicationId) +
        "; PRAGMA user_version = " + std::to_string(archive_schema::schemaVersion) + ";";
    // Every early return below leaves the transaction uncommitted, and the caller then deletes the
    // file.
    sqlite::Transaction transaction(database.get());
    if (!transaction.begun() || !sqlite::execute(database.get(), marks.c_str()) ||
        !sqlite::execute(database.get(), archive_schema::createRecordTable)) {
        return false;
    }
    // Second-layout additions come before third-layout ones; any failing statement abandons the
    // whole schema.
    for (const char* addition : archive_schema::layoutTwoAdditions) {
        if (!sqlite::execute(database.get(), addition)) {
            return false;
        }
    }
    for (const char* addition : archive_schema::layoutThreeAdditions) {
        if (!sqlite::execute(database.get(), addition)) {
            return false;
        }
    }
    return transaction.commit();
}

// Whether a table's columns are exactly the expected names in their order.
ArchiveCheck checkColumns(sqlite3* database, const char* readNames,
                          const std::vector<std::string_view>& expected) {
    // A statement that cannot be prepared means SQLite could not read the file, not that it is
    // foreign.
    std::optional<sqlite::Statement> columns = sqlite::Statement::prepare(database, readNames);
    if (!columns) {
        return ArchiveCheck::Unreadable;
    }
    // next counts the rows seen so far. A row beyond the expected count, or with a different name,
    // means another file. For example, with 8 expected names a ninth column ends it. A missing
    // table yields no rows, so Done comes at next 0 and gives OtherFile.
    for (std::size_t next = 0;; ++next) {
        switch (columns->step()) {
            case sqlite::Step::Row:
                if (next == expected.size() || columns->columnView(0) != expected[next]) {
                    return ArchiveCheck::OtherFile;
                }
                break;
            case sqlite::Step::Done:
                return next == expected.size() ? ArchiveCheck::Archive : ArchiveCheck::OtherFile;
            case sqlite::Step::Failed:
                return ArchiveCheck::Unreadable;
        }
    }
}

// The record number first, then the six fields, and from the second layout on the day number.
std::vector<std::string_view> recordColumns(bool withDayNumber) {
    // Without the day number this gives 7 names; with it, 8.
    std::vector<std::string_view> names = {archive_schema::recordNumberColumn};
    names.insert(names.end(), fieldNames.begin(), fieldNames.end());
    if (withDayNumber) {
        names.push_back(archive_schema::dayNumberColumn);
    }
    return names;
}

}  // namespace

CreateArchiveResult createEmptyArchive(const std::string& path) {
    // Creating the file with "x" fails when anything already has the name, so
    // an archive made in the meantime is not overwritten either.
    std::FILE* created = std::fopen(path.c_str(), "wbx");
    // symlink_status makes a dangling link count as existing. If the lookup itself fails, the
    // status reads as not existing and the result is Failed.
    if (created == nullptr) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored))
                   ? CreateArchiveResult::AlreadyExists
                   : CreateArchiveResult::Failed;
    }
    // The file is closed empty; SQLite treats a zero-length file as an empty database.
    std::fclose(created);
    if (!writeSchema(path)) {
        std::error_code ignored;
        // The removal's own error is ignored; the result is Failed either way.
        std::filesystem::remove(path, ignored);
        return CreateArchiveResult::Failed;
    }
    return CreateArchiveResult::Created;
}

ArchiveCheck checkArchive(sqlite3* database) {
    const std::optional<std::int64_t> id =
        sqlite::queryInteger(database, archive_schema::readApplicationId);
    if (!id) {
        return ArchiveCheck::Unreadable;
    }
    const std::optional<std::int64_t> version =
        sqlite::queryInteger(database, archive_schema::readSchemaVersion);
    if (!version) {
        return ArchiveCheck::Unreadable;
    }
    if (*id != archive_schema::applicationId) {
        return ArchiveCheck::OtherFile;
    }
    // Version 1 has only the record table without its day column; a match is reported as
    // FirstLayout.
    if (*version == archive_schema::firstSchemaVersion) {
        const ArchiveCheck records =
            checkColumns(database, archive_schema::readColumnNames, recordColumns(false));
        return records == ArchiveCheck::Archive ? ArchiveCheck::FirstLayout : records;
    }
    // Any other version, such as 0 or 4, is foreign.
    if (*version != archive_schema::secondSchemaVersion &&
        *version != archive_schema::schemaVersion) {
        return ArchiveCheck::OtherFile;
    }
    // Versions 2 and 3 both need the day column and the results table.
    const ArchiveCheck records =
        checkColumns(database, archive_schema::readColumnNames, recordColumns(true));
    if (records != ArchiveCheck::Archive) {
        return records;
    }
    const std::vector<std::string_view> results(archive_schema::resultColumnNames.begin(),
                                                archive_schema::resultColumnNames.end());
    const ArchiveCheck testResults =
        checkColumns(database, archive_schema::readResultColumnNames, results);
    if (testResults != ArchiveCheck::Archive) {
        return testResults;
    }
    if (*version == archive_schema::secondSchemaVersion) {
        return ArchiveCheck::SecondLayout;
    }
    const std::vector<std::string_view> settings(archive_schema::settingColumnNames.begin(),
                                                 archive_schema::settingColumnNames.end());
    // Version 3 also needs the settings table; a match returns Archive as is.
    return checkColumns(database, archive_schema::readSettingColumnNames, settings);
}

}  // namespace xiaoxi
