// The rows of a practice log that the archive does not yet hold as shown, and
// the records that changed ones stand for until they are saved.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "archive/practice_log.h"
#include "archive/sqlite_handles.h"

namespace xiaoxi {

// New rows and changed rows.
bool isUnsaved(const LogRow& row);

// The records these rows, read from or saved to the archive and changed
// since, stand for: a record only while it still holds its row's question,
// date and time, as the save matches them, since numbers start again at 1
// once the archive is cleared and a number kept from before may since belong
// to another answer. None when the archive could not be read; then SQLite's
// message on the connection says why.
std::optional<std::unordered_set<std::int64_t>> recordsReplacedBy(
    sqlite3* database, const std::vector<const LogRow*>& rows);

}  // namespace xiaoxi
