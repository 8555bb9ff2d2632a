// The toolbar's save and clear of the archive. Each runs as one transaction:
// it lands whole or leaves the archive and the practice log as they were.
#pragma once

#include <string>
#include <vector>

#include "archive/practice_log.h"

namespace xiaoxi {

enum class SaveStatus {
    Saved,
    OpenFailed,   // missing, in use or not an archive; nothing was written
    WriteFailed,  // rolled back; the archive file and every row are unchanged
};

struct SaveOutcome {
    SaveStatus status = SaveStatus::OpenFailed;
    // Rows, numbered from 1 at the top, whose save state became "0".
    std::vector<int> savedRows;
    // Unless saved: the step that failed and why, for the log.
    std::string cause;
};

// New rows ("1") become records in row order from the top, and each row keeps
// its record's number. A changed row ("2") rewrites the answer and mark of its
// own record while that record still holds the row's question, date and time;
// a row whose record is not known rewrites the earliest record with them. A
// changed row with no such record (the archive was cleared since) becomes a
// new record. Save states and record numbers change only once the archive has
// committed.
SaveOutcome saveLog(const std::string& archivePath, PracticeLog& log);

enum class ClearOutcome { Cleared, OpenFailed, ClearFailed };

// Deletes every record; the practice log is not touched. Unless cleared, cause,
// when given, receives the step that failed and why, for the log.
ClearOutcome clearArchive(const std::string& archivePath, std::string* cause = nullptr);

}  // namespace xiaoxi
