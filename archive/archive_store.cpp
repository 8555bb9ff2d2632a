#include "archive/archive_store.h"

#include <filesystem>
#include <system_error>

namespace xiaoxi {

namespace {

// Another opener must fail at once rather than wait for the lock.
constexpr int kNoBusyWait = 0;

bool isRegularFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// In exclusive locking mode SQLite keeps every lock it takes until the
// connection closes; an empty exclusive transaction takes the strongest lock
// without writing a byte.
bool lockExclusively(sqlite3* database) {
    return sqlite::execute(database, "BEGIN EXCLUSIVE") && sqlite::execute(database, "COMMIT");
}

}  // namespace

const std::string& ArchiveRecord::operator[](Field field) const {
    switch (field) {
        case Field::Question:
            return question;
        case Field::Answer:
            return answer;
        case Field::Mark:
            return mark;
        case Field::Date:
            return date;
        case Field::Time:
            return time;
        case Field::Record:
            break;
    }
    return record;
}

std::optional<ArchiveStore> ArchiveStore::open(const std::string& path) {
    if (!isRegularFile(path)) {
        return std::nullopt;
    }
    sqlite3* opened = nullptr;
    // One thread uses a store, so SQLite need not lock its mutexes on every call.
    const int result = sqlite3_open_v2(path.c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite::DatabaseHandle database(opened);
    // SQLite quietly falls back to reading only when the file cannot be written.
    if (result != SQLITE_OK || sqlite3_db_readonly(database.get(), "main") != 0) {
        return std::nullopt;
    }
    sqlite3_busy_timeout(database.get(), kNoBusyWait);
    // Checked before anything could write, so that a foreign file stays untouched.
    if (!sqlite::execute(database.get(), "PRAGMA locking_mode = EXCLUSIVE") ||
        !isArchive(database.get()) || !lockExclusively(database.get())) {
        return std::nullopt;
    }
    return ArchiveStore(std::move(database));
}

std::optional<std::int64_t> ArchiveStore::recordCount() {
    return sqlite::queryInteger(database(), archive_schema::countRecords);
}

std::optional<ArchiveRecord> ArchiveStore::readRecord(std::int64_t number) {
    std::optional<sqlite::Statement> select =
        sqlite::Statement::prepare(database(), archive_schema::readRecord);
    if (!select || !select->bindInteger(1, number) || select->step() != sqlite::Step::Row) {
        return std::nullopt;
    }
    using archive_schema::resultColumn;
    return ArchiveRecord{select->columnBytes(resultColumn(Field::Question)),
                         select->columnBytes(resultColumn(Field::Answer)),
                         select->columnBytes(resultColumn(Field::Mark)),
                         select->columnBytes(resultColumn(Field::Date)),
                         select->columnBytes(resultColumn(Field::Time)),
                         select->columnBytes(resultColumn(Field::Record))};
}

std::optional<std::string> ArchiveStore::readField(std::int64_t number, int fieldNumber) {
    const std::optional<Field> field = fieldByNumber(fieldNumber);
    if (!field) {
        return std::nullopt;
    }
    std::optional<ArchiveRecord> record = readRecord(number);
    if (!record) {
        return std::nullopt;
    }
    return (*record)[*field];
}

std::optional<std::string> ArchiveStore::readField(std::int64_t number,
                                                   std::string_view fieldName) {
    const std::optional<Field> field = fieldByName(fieldName);
    if (!field) {
        return std::nullopt;
    }
    return readField(number, static_cast<int>(*field));
}

bool bindRecord(sqlite::Statement& statement, const ArchiveRecord& record) {
    for (int number = 1; number < fieldCount; ++number) {
        if (!statement.bindText(number, record[static_cast<Field>(number)])) {
            return false;
        }
    }
    return statement.bindBlob(fieldCount, record.record);
}

bool ArchiveStore::addRecord(const ArchiveRecord& record) {
    std::optional<sqlite::Statement> insert =
        sqlite::Statement::prepare(database(), archive_schema::insertRecord);
    return insert && bindRecord(*insert, record) && insert->run();
}

bool ArchiveStore::modifyAnswerAndMark(std::int64_t number, std::string_view answer,
                                       std::string_view mark) {
    std::optional<sqlite::Statement> update =
        sqlite::Statement::prepare(database(), archive_schema::updateAnswerAndMark);
    return update && update->bindInteger(1, number) && update->bindText(2, answer) &&
           update->bindText(3, mark) && update->run() && sqlite3_changes(database()) == 1;
}

bool ArchiveStore::clearRecords() {
    sqlite::Transaction transaction(database());
    return transaction.begun() && sqlite::execute(database(), archive_schema::deleteAllRecords) &&
           transaction.commit();
}

}  // namespace xiaoxi
