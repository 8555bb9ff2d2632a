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
    WriteFailed,  // rolled back; the archive and every row's save state are unchanged
};

struct SaveOutcome {
    SaveStatus status = SaveStatus::OpenFailed;
    // Rows, numbered from 1 at the top, whose save state became "0".
    std::vector<int> savedRows;
};

// New rows ("1") become records in row order from the top; changed rows ("2")
// rewrite the answer and mark of the earliest record with their question, date
// and time, or stay "2" when there is none. Save states change only once the
// archive has committed.
SaveOutcome saveLog(const std::string& archivePath, PracticeLog& log);

enum class ClearOutcome { Cleared, OpenFailed, ClearFailed };

// Deletes every record; the practice log is not touched.
ClearOutcome clearArchive(const std::string& archivePath);

}  // namespace xiaoxi
