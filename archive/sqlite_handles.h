// Owning handles over the SQLite C interface: every connection and statement is
// released on every path, and a transaction that is not committed is rolled back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace xiaoxi::sqlite {

struct DatabaseCloser {
    void operator()(sqlite3* database) const noexcept;
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};

enum class Step { Row, Done, Failed };

class Statement {
public:
    static std::optional<Statement> prepare(sqlite3* database, std::string_view sql);

    // Parameters are numbered from 1; the bytes are taken whole, zero bytes included.
    bool bindText(int parameter, std::string_view text);
    bool bindBlob(int parameter, std::string_view bytes);
    bool bindInteger(int parameter, std::int64_t value);
    bool bindNull(int parameter);

    Step step();
    // For statements that yield no rows: true when the statement ran to its end.
    bool run() { return step() == Step::Done; }
    // Makes the statement ready to run again with new parameters.
    void reset();

    // Columns are numbered from 0.
    std::string columnBytes(int column);
    // The same bytes without a copy, valid until the next step or reset.
    std::string_view columnView(int column);
    bool columnIsNull(int column);
    std::int64_t columnInteger(int column);

private:
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}

    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement_;
};

// Runs statements that yield no rows; false on the first that fails.
bool execute(sqlite3* database, const char* sql);

// Reads a single integer, as a pragma or a count gives it.
std::optional<std::int64_t> queryInteger(sqlite3* database, std::string_view sql);

// The step that failed and SQLite's message for it, for the log: read at once
// after the failure, before another call on the connection replaces the message.
std::string describeFailure(sqlite3* database, std::string_view step);

class Transaction {
public:
    explicit Transaction(sqlite3* database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    bool begun() const { return begun_; }
    bool commit();

private:
    sqlite3* database_;
    bool begun_ = false;
    bool committed_ = false;
};

}  // namespace xiaoxi::sqlite
