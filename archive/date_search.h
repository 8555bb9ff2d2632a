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
    std::vector<LogRow> rows;
};

// The days run from start in steps of whole days while not later than end; a
// day's text is the canonical text of start moved by those days (so a start
// with a time of day looks for that time too), and a record belongs to the day
// whose text its date field equals byte for byte. start and end are date-times
// as the date boxes read them; the cost does not grow with the number of days.
SearchOutcome searchByDate(const std::string& archivePath, const LocalDateTime& start,
                           const LocalDateTime& end);

}  // namespace xiaoxi
