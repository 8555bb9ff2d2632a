#include "archive/log_saving.h"

#include <optional>

#include "archive/archive_store.h"

namespace xiaoxi {

namespace {

ArchiveRecord recordOf(const LogRow& row) {
    return {row[Column::Question], row[Column::TypedAnswer], row[Column::Mark],
            row[Column::Date],     row[Column::Time],        row[Column::Record]};
}

// Writes the rows inside the caller's transaction; empty when a write failed.
std::optional<std::vector<int>> writeRows(sqlite3* database, const PracticeLog& log) {
    std::optional<sqlite::Statement> insert =
        sqlite::Statement::prepare(database, archive_schema::insertRecord);
    std::optional<sqlite::Statement> update =
        sqlite::Statement::prepare(database, archive_schema::updateAnswerAndMarkOfMatch);
    if (!insert || !update) {
        return std::nullopt;
    }
    std::vector<int> saved;
    for (int number = 1; number <= log.dataRowCount(); ++number) {
        const LogRow& row = log.row(number);
        const std::string& state = row[Column::SaveState];
        if (state == save_state::newRow) {
            insert->reset();
            if (!bindRecord(*insert, recordOf(row)) || !insert->run()) {
                return std::nullopt;
            }
            saved.push_back(number);
        } else if (state == save_state::changed) {
            update->reset();
            if (!update->bindText(1, row[Column::TypedAnswer]) ||
                !update->bindText(2, row[Column::Mark]) ||
                !update->bindText(3, row[Column::Question]) ||
                !update->bindText(4, row[Column::Date]) ||
                !update->bindText(5, row[Column::Time]) || !update->run()) {
                return std::nullopt;
            }
            if (sqlite3_changes(database) > 0) {
                saved.push_back(number);
            }
        }
    }
    return saved;
}

}  // namespace

SaveOutcome saveLog(const std::string& archivePath, PracticeLog& log) {
    std::optional<ArchiveStore> store = openArchive(archivePath);
    if (!store) {
        return {SaveStatus::OpenFailed, {}};
    }
    std::optional<std::vector<int>> saved;
    {
        sqlite::Transaction transaction(store->database());
        if (transaction.begun()) {
            saved = writeRows(store->database(), log);
        }
        if (!saved || !transaction.commit()) {
            return {SaveStatus::WriteFailed, {}};
        }
    }
    for (int number : *saved) {
        log.row(number)[Column::SaveState] = save_state::saved;
    }
    return {SaveStatus::Saved, std::move(*saved)};
}

ClearOutcome clearArchive(const std::string& archivePath) {
    std::optional<ArchiveStore> store = openArchive(archivePath);
    if (!store) {
        return ClearOutcome::OpenFailed;
    }
    return store->clearRecords() ? ClearOutcome::Cleared : ClearOutcome::ClearFailed;
}

}  // namespace xiaoxi
