// Dates and times as the practice log and the archive write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xiaoxi {

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

struct DateTimeText {
    std::string date;  // 2026年3月7日
    std::string time;  // 9时5分3秒, 14时30分, 14时, or empty at midnight
};

// No leading zeros; the time names only its parts down to the last that is not zero.
DateTimeText formatDateTime(const LocalDateTime& when);

// The program's own numbering of days: days since 1899-12-30, so later days
// are greater. Only the date of when counts.
int dayNumber(const LocalDateTime& when);

// The day a date text names when it is a real date of the years 100 to 9999
// written exactly as formatDateTime writes it; none for any other text, such
// as "2013年05月10日", which names a day but not in that form.
std::optional<int> dayNumberOfDateText(std::string_view date);

// Seconds since midnight of a time text as formatDateTime writes it; none for
// any other text.
std::optional<int> secondOfDayOfTimeText(std::string_view time);

}  // namespace xiaoxi
