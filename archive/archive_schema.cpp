#include "archive/archive_schema.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "archive/sqlite_handles.h"

namespace xiaoxi {

std::optional<Field> fieldByNumber(int number) {
    if (number < 1 || number > fieldCount) {
        return std::nullopt;
    }
    return static_cast<Field>(number);
}

std::optional<Field> fieldByName(std::string_view name) {
    for (int i = 0; i < fieldCount; ++i) {
        if (fieldNames[i] == name) {
            return static_cast<Field>(i + 1);
        }
    }
    return std::nullopt;
}

namespace {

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
    sqlite::Transaction transaction(database.get());
    return transaction.begun() && sqlite::execute(database.get(), marks.c_str()) &&
           sqlite::execute(database.get(), archive_schema::createTables) && transaction.commit();
}

// Reads the next name of the table's columns: the expected one, or the end of
// the names when none is expected.
ArchiveCheck nextColumn(sqlite::Statement& columns, std::optional<std::string_view> expected) {
    switch (columns.step()) {
        case sqlite::Step::Row:
            return expected && columns.columnBytes(0) == *expected ? ArchiveCheck::Archive
                                                                   : ArchiveCheck::OtherFile;
        case sqlite::Step::Done:
            return expected ? ArchiveCheck::OtherFile : ArchiveCheck::Archive;
        case sqlite::Step::Failed:
            break;
    }
    return ArchiveCheck::Unreadable;
}

}  // namespace

CreateArchiveResult createEmptyArchive(const std::string& path) {
    // Creating the file with "x" fails when anything already has the name, so
    // an archive made in the meantime is not overwritten either.
    std::FILE* created = std::fopen(path.c_str(), "wbx");
    if (created == nullptr) {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path, ignored))
                   ? CreateArchiveResult::AlreadyExists
                   : CreateArchiveResult::Failed;
    }
    std::fclose(created);
    if (!writeSchema(path)) {
        std::error_code ignored;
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
    if (*id != archive_schema::applicationId || *version != archive_schema::schemaVersion) {
        return ArchiveCheck::OtherFile;
    }
    std::optional<sqlite::Statement> columns =
        sqlite::Statement::prepare(database, archive_schema::readColumnNames);
    if (!columns) {
        return ArchiveCheck::Unreadable;
    }
    // The record number first, then the six fields, and nothing after them.
    ArchiveCheck check = nextColumn(*columns, archive_schema::recordNumberColumn);
    for (std::string_view name : fieldNames) {
        if (check != ArchiveCheck::Archive) {
            return check;
        }
        check = nextColumn(*columns, name);
    }
    return check == ArchiveCheck::Archive ? nextColumn(*columns, std::nullopt) : check;
}

}  // namespace xiaoxi
