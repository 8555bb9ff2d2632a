// The search of the archive for the questions saved on a range of days.
#pragma once

#include <string>
#include <vector>

#include "archive/date_text.h"
#include "archive/practice_log.h"

namespace xiaoxi {

enum class SearchStatus {
    Found,
    EndBeforeStart,
    OpenFailed,  // missing, in use or not an archive
    ReadFailed,  // the archive opened but could not be read to the end
    NothingFound,
};

struct SearchOutcome {
    SearchStatus status = SearchStatus::NothingFound;
    // Top row first: the last day of the range first and, within a day, the
    // later records above the earlier; numbered from the count down to 1.
    // Each row carries the number of its record.
    std::vector<LogRow> rows;
    // When opening or reading failed: the step and why, for the log.
    std::string cause;
};

// The days run from start's day to end's day, both included: the times of day
// of start and end narrow nothing, since the archive keeps a record's time
// apart from its date. A record belongs to the day whose date text, as
// formatDateTime writes it, its date field equals byte for byte. start and end
// are date-times as the date boxes read them; end before start, to the second,
// is refused. The cost does not grow with the number of days.
SearchOutcome searchByDate(const std::string& archivePath, const LocalDateTime& start,
                           const LocalDateTime& end);

}  // namespace xiaoxi
