#include "archive/log_saving.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "archive/archive_store.h"

namespace xiaoxi {

namespace {

constexpr std::string_view kRestoreStep = "; restore archive: ";

ArchiveRecord recordOf(const LogRow& row) {
    return {row[Column::Question], row[Column::TypedAnswer], row[Column::Mark],
            row[Column::Date],     row[Column::Time],        row[Column::Record]};
}

// A row that was written and the record that now holds it.
struct WrittenRow {
    int row;
    std::int64_t record;
};

// Writes rows inside the caller's transaction. After a failure the cause
// names the step and SQLite's message.
class RowWriter {
public:
    explicit RowWriter(sqlite3* database) : database_(database) {}

    bool prepare() {
        // Each in turn, so that SQLite's message is that of the one that failed.
        const auto prepared = [this](std::optional<sqlite::Statement>& statement,
                                     std::string_view sql) {
            statement = sqlite::Statement::prepare(database_, sql);
            return statement.has_value() || fail("prepare statements");
        };
        return prepared(insert_, archive_schema::insertRecord) &&
               prepared(match_, archive_schema::earliestRecordOfMatch) &&
               prepared(update_, archive_schema::updateAnswerAndMarkOfRecord);
    }

    // The number of the new record; none when the write failed.
    std::optional<std::int64_t> add(const LogRow& row) {
        insert_->reset();
        if (!bindRecord(*insert_, recordOf(row)) || !insert_->run()) {
            fail("insert record");
            return std::nullopt;
        }
        return sqlite3_last_insert_rowid(database_);
    }

    // The number of the record that now holds the changed row; none when a write failed.
    std::optional<std::int64_t> rewrite(const LogRow& row) {
        std::int64_t number = row.recordNumber;
        if (number == 0) {
            const std::optional<std::int64_t> match = earliestMatch(row);
            if (!match) {
                return std::nullopt;
            }
            number = *match;
        }
        if (number != 0) {
            update_->reset();
            if (!update_->bindInteger(1, number) ||
                !update_->bindText(2, row[Column::TypedAnswer]) ||
                !update_->bindText(3, row[Column::Mark]) ||
                !update_->bindText(4, row[Column::Question]) ||
                !update_->bindText(5, row[Column::Date]) ||
                !update_->bindText(6, row[Column::Time]) || !update_->run()) {
                fail("update record");
                return std::nullopt;
            }
            if (sqlite3_changes(database_) > 0) {
                return number;
            }
        }
        // The record is gone, or its number now belongs to another question:
        // the row is kept as a record of its own rather than left unsaved.
        return add(row);
    }

    std::string takeCause() { return std::move(cause_); }

private:
    // The earliest record of the row's question, date and time; 0 when there is none.
    std::optional<std::int64_t> earliestMatch(const LogRow& row) {
        match_->reset();
        if (!match_->bindText(1, row[Column::Question]) ||
            !match_->bindText(2, row[Column::Date]) || !match_->bindText(3, row[Column::Time]) ||
            match_->step() != sqlite::Step::Row) {
            fail("find record");
            return std::nullopt;
        }
        return match_->columnInteger(0);
    }

    bool fail(std::string_view step) {
        cause_ = sqlite::describeFailure(database_, step);
        return false;
    }

    sqlite3* database_;
    std::optional<sqlite::Statement> insert_;
    std::optional<sqlite::Statement> match_;
    std::optional<sqlite::Statement> update_;
    std::string cause_;
};

// Writes the rows to be saved in one transaction; none, with the cause set,
// when anything failed.
std::optional<std::vector<WrittenRow>> writeLog(sqlite3* database, const PracticeLog& log,
                                                std::string& cause) {
    sqlite::Transaction transaction(database);
    if (!transaction.begun()) {
        cause = sqlite::describeFailure(database, "begin transaction");
        return std::nullopt;
    }
    RowWriter writer(database);
    if (!writer.prepare()) {
        cause = writer.takeCause();
        return std::nullopt;
    }
    std::vector<WrittenRow> written;
    for (int number = 1; number <= log.dataRowCount(); ++number) {
        const LogRow& row = log.row(number);
        const std::string& state = row[Column::SaveState];
        std::optional<std::int64_t> record;
        if (state == save_state::newRow) {
            record = writer.add(row);
        } else if (state == save_state::changed) {
            record = writer.rewrite(row);
        } else {
            continue;
        }
        if (!record) {
            cause = writer.takeCause();
            return std::nullopt;
        }
        written.push_back({number, *record});
    }
    if (!transaction.commit()) {
        cause = sqlite::describeFailure(database, "commit");
        return std::nullopt;
    }
    return written;
}

// A write that fails part way, as when the disk fills, may leave SQLite's
// journal unplayed: SQLite can count the transaction as ended already, so
// nothing rolls it back, and closing leaves the journal beside a half-written
// file until some later open. A fresh connection plays the journal back on its
// first read, so the file is as it was before the failed write when this
// returns; should that fail too, the cause says so.
void restoreArchive(ArchiveStore& store, const std::string& archivePath, std::string& cause) {
    store.close();
    std::string why;
    if (!openArchive(archivePath, &why)) {
        cause += kRestoreStep;
        cause += why;
    }
}

}  // namespace

SaveOutcome saveLog(const std::string& archivePath, PracticeLog& log) {
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {SaveStatus::OpenFailed, {}, describeOpenFailure(cause)};
    }
    const std::optional<std::vector<WrittenRow>> written = writeLog(store->database(), log, cause);
    if (!written) {
        restoreArchive(*store, archivePath, cause);
        return {SaveStatus::WriteFailed, {}, std::move(cause)};
    }
    SaveOutcome outcome{SaveStatus::Saved, {}, {}};
    for (const WrittenRow& saved : *written) {
        LogRow& row = log.row(saved.row);
        row[Column::SaveState] = save_state::saved;
        row.recordNumber = saved.record;
        outcome.savedRows.push_back(saved.row);
    }
    return outcome;
}

ClearOutcome clearArchive(const std::string& archivePath, std::string* cause) {
    std::string why;
    std::optional<ArchiveStore> store = openArchive(archivePath, &why);
    ClearOutcome outcome = ClearOutcome::Cleared;
    if (!store) {
        why = describeOpenFailure(why);
        outcome = ClearOutcome::OpenFailed;
    } else if (!store->clearRecords(&why)) {
        restoreArchive(*store, archivePath, why);
        outcome = ClearOutcome::ClearFailed;
    }
    if (cause != nullptr) {
        *cause = std::move(why);
    }
    return outcome;
}

}  // namespace xiaoxi
