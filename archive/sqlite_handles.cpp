#include "archive/sqlite_handles.h"

namespace xiaoxi::sqlite {

void DatabaseCloser::operator()(sqlite3* database) const noexcept {
    sqlite3_close_v2(database);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

std::optional<Statement> Statement::prepare(sqlite3* database, std::string_view sql) {
    // A closed store hands over no connection; SQLite itself need not accept a null one.
    if (database == nullptr) {
        return std::nullopt;
    }
    sqlite3_stmt* prepared = nullptr;
    const int result =
        sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
    if (result != SQLITE_OK || prepared == nullptr) {
        sqlite3_finalize(prepared);
        return std::nullopt;
    }
    return Statement(prepared);
}

bool Statement::bindText(int parameter, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    const char* bytes = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement_.get(), parameter, bytes, text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::bindBlob(int parameter, std::string_view bytes) {
    if (bytes.empty()) {
        return sqlite3_bind_zeroblob(statement_.get(), parameter, 0) == SQLITE_OK;
    }
    return sqlite3_bind_blob64(statement_.get(), parameter, bytes.data(), bytes.size(),
                               SQLITE_TRANSIENT) == SQLITE_OK;
}

bool Statement::bindInteger(int parameter, std::int64_t value) {
    return sqlite3_bind_int64(statement_.get(), parameter, value) == SQLITE_OK;
}

bool Statement::bindNull(int parameter) {
    return sqlite3_bind_null(statement_.get(), parameter) == SQLITE_OK;
}

Step Statement::step() {
    switch (sqlite3_step(statement_.get())) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        default:
            return Step::Failed;
    }
}

void Statement::reset() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

std::string Statement::columnBytes(int column) {
    return std::string(columnView(column));
}

std::string_view Statement::columnView(int column) {
    // Blobs and texts alike: the column is found once for its pointer and its
    // length, which asking for each separately would find twice. The value is
    // unprotected, which is safe because one thread uses a connection.
    sqlite3_value* value = sqlite3_column_value(statement_.get(), column);
    const void* bytes = sqlite3_value_blob(value);
    const int length = sqlite3_value_bytes(value);
    if (bytes == nullptr || length <= 0) {
        return {};
    }
    return {static_cast<const char*>(bytes), static_cast<std::size_t>(length)};
}

bool Statement::columnIsNull(int column) {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

std::int64_t Statement::columnInteger(int column) {
    return sqlite3_column_int64(statement_.get(), column);
}

bool execute(sqlite3* database, const char* sql) {
    return database != nullptr &&
           sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::int64_t> queryInteger(sqlite3* database, std::string_view sql) {
    std::optional<Statement> statement = Statement::prepare(database, sql);
    if (!statement || statement->step() != Step::Row) {
        return std::nullopt;
    }
    return statement->columnInteger(0);
}

std::string describeFailure(sqlite3* database, std::string_view step) {
    std::string described(step);
    described += ": ";
    // A closed store hands over no connection, and SQLite has no message for none.
    described += database == nullptr ? "archive is closed" : sqlite3_errmsg(database);
    return described;
}

Transaction::Transaction(sqlite3* database)
    : database_(database), begun_(execute(database, "BEGIN")) {}

Transaction::~Transaction() {
    // SQLite may already have rolled back after a failed write; a second rollback would only fail.
    if (begun_ && !committed_ && sqlite3_get_autocommit(database_) == 0) {
        execute(database_, "ROLLBACK");
    }
}

bool Transaction::commit() {
    committed_ = begun_ && execute(database_, "COMMIT");
    return committed_;
}

}  // namespace xiaoxi::sqlite
