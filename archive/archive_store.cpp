#include "archive/archive_store.h"

#include <filesystem>
#include <system_error>

#include "archive/date_text.h"
#include "archive/layout_upgrade.h"

namespace xiaoxi {

namespace {

// Another opener must fail at once rather than wait for the lock.
constexpr int kNoBusyWait = 0;

// Why an archive did not open, as the log says it.
namespace causes {
constexpr char missing[] = "file is missing";
constexpr char notAFile[] = "not a regular file";
constexpr char readOnly[] = "file cannot be written";
constexpr char inUse[] = "in use by another program";
constexpr char foreign[] = "not an archive of this program";
constexpr char cancelled[] = "upgrade cancelled";
}  // namespace causes

// In exclusive locking mode SQLite keeps every lock it takes until the
// connection closes; an empty exclusive transaction takes the strongest lock
// without writing a byte.
bool lockExclusively(sqlite3* database) {
    return sqlite::execute(database, "BEGIN EXCLUSIVE") && sqlite::execute(database, "COMMIT");
}

// Names a failed step of the open: a lock held elsewhere and a file of another
// kind in words of their own, anything else by SQLite's message.
std::string stepFailure(sqlite3* database, std::string_view step) {
    switch (sqlite3_errcode(database)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return causes::inUse;
        case SQLITE_NOTADB:
            return std::string(causes::foreign) + ": " + sqlite3_errmsg(database);
        default:
            return sqlite::describeFailure(database, step);
    }
}

// Why the file at path cannot be an archive before SQLite sees it; empty when it might be one.
std::string fileFailure(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return causes::missing;
    }
    if (error) {
        return "look up file: " + error.message();
    }
    if (!std::filesystem::is_regular_file(status)) {
        return causes::notAFile;
    }
    return {};
}

// A write that fails part way, as when the disk fills, may leave SQLite's
// journal unplayed although the connection counts its transaction as ended.
// A fresh connection plays it back on its first read, so that the file is as
// it was before the write once this returns.
void playBackJournal(const std::string& path) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const sqlite::DatabaseHandle database(opened);
    sqlite::queryInteger(database.get(), archive_schema::readSchemaVersion);
}

std::optional<ArchiveStore> refuse(std::string* cause, std::string why) {
    if (cause != nullptr) {
        *cause = std::move(why);
    }
    return std::nullopt;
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

std::optional<ArchiveStore> ArchiveStore::open(const std::string& path, std::string* cause,
                                               const UpgradeProgress& progress) {
    if (std::string why = fileFailure(path); !why.empty()) {
        return refuse(cause, std::move(why));
    }
    sqlite3* opened = nullptr;
    // One thread uses a store, so SQLite need not lock its mutexes on every call.
    const int result = sqlite3_open_v2(path.c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite::DatabaseHandle database(opened);
    if (result != SQLITE_OK) {
        return refuse(cause, opened != nullptr ? sqlite::describeFailure(opened, "open")
                                               : std::string("open: ") + sqlite3_errstr(result));
    }
    // SQLite quietly falls back to reading only when the file cannot be written.
    if (sqlite3_db_readonly(database.get(), "main") != 0) {
        return refuse(cause, causes::readOnly);
    }
    sqlite3_busy_timeout(database.get(), kNoBusyWait);
    // Checked before anything could write, so that a foreign file stays untouched.
    if (!sqlite::execute(database.get(), "PRAGMA locking_mode = EXCLUSIVE")) {
        return refuse(cause, stepFailure(database.get(), "set exclusive locking"));
    }
    const ArchiveCheck check = checkArchive(database.get());
    switch (check) {
        case ArchiveCheck::Archive:
            break;
        case ArchiveCheck::FirstLayout:
        case ArchiveCheck::SecondLayout: {
            std::string why;
            switch (upgradeLayout(database.get(), check, progress, why)) {
                case LayoutUpgrade::Upgraded:
                    break;
                case LayoutUpgrade::Cancelled:
                    why = causes::cancelled;
                    [[fallthrough]];
                case LayoutUpgrade::Failed:
                    database.reset();
                    playBackJournal(path);
                    return refuse(cause, std::move(why));
            }
            break;
        }
        case ArchiveCheck::OtherFile:
            return refuse(cause, causes::foreign);
        case ArchiveCheck::Unreadable:
            return refuse(cause, stepFailure(database.get(), "read archive layout"));
    }
    if (!lockExclusively(database.get())) {
        return refuse(cause, stepFailure(database.get(), "lock archive"));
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

std::string describeOpenFailure(std::string_view why) {
    return "open archive: " + std::string(why);
}

bool bindRecord(sqlite::Statement& statement, const ArchiveRecord& record) {
    for (int number = 1; number < fieldCount; ++number) {
        if (!statement.bindText(number, record[static_cast<Field>(number)])) {
            return false;
        }
    }
    const std::optional<int> day = dayNumberOfDateText(record.date);
    return statement.bindBlob(fieldCount, record.record) &&
           (day ? statement.bindInteger(archive_schema::dayNumberParameter, *day)
                : statement.bindNull(archive_schema::dayNumberParameter));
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

bool ArchiveStore::clearRecords(std::string* cause) {
    const auto fail = [this, cause](std::string_view step) {
        if (cause != nullptr) {
            *cause = sqlite::describeFailure(database(), step);
        }
        return false;
    };
    sqlite::Transaction transaction(database());
    if (!transaction.begun()) {
        return fail("begin transaction");
    }
    if (!sqlite::execute(database(), archive_schema::deleteAllRecords)) {
        return fail("delete records");
    }
    return transaction.commit() || fail("commit");
}

}  // namespace xiaoxi
