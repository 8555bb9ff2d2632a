/*
 * Tells unsaved log rows by their save-state text. For given rows it finds which record numbers
 * still hold that row's question, date and time, running one prepared query per row.
 */
#include "archive/unsaved_rows.h"

#include "archive/archive_schema.h"

namespace xiaoxi {

bool isUnsaved(const LogRow& row) {
    const std::string& state = row[Column::SaveState];
    return state == save_state::newRow || state == save_state::changed;
}

std::optional<std::unordered_set<std::int64_t>> recordsReplacedBy(
    sqlite3* database, const std::vector<const LogRow*>& rows) {
    std::unordered_set<std::int64_t> replaced;
    // No rows need no statement, so nothing is prepared.
    if (rows.empty()) {
        return replaced;
    }
    std::optional<sqlite::Statement> holds =
        sqlite::Statement::prepare(database, archive_schema::recordHoldsAnswer);
    if (!holds) {
        return std::nullopt;
    }
    for (const LogRow* row : rows) {
        // Rows with record number 0 are skipped without a lookup.
        if (row->recordNumber == 0) {
            continue;
        }
        holds->reset();
        if (!holds->bindInteger(1, row->recordNumber) ||
            !holds->bindText(2, (*row)[Column::Question]) ||
            !holds->bindText(3, (*row)[Column::Date]) ||
            !holds->bindText(4, (*row)[Column::Time]) || holds->step() != sqlite::Step::Row) {
            // A failed bind, or a step that yields no row, fails the whole call.
            return std::nullopt;
        }
        // A nonzero first column means the record still holds this row's answer.
        if (holds->columnInteger(0) != 0) {
            replaced.insert(row->recordNumber);
        }
    }
    return replaced;
}

}  // namespace xiaoxi
