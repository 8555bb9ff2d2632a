// Dates and times as the practice log and the archive write them.
#pragma once

#include <string>

namespace xiaoxi {

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct DateTimeText {
    std::string date;  // 2026年3月7日
    std::string time;  // 9时5分3秒, 14时30分, 14时, or empty at midnight
};

// No leading zeros; the time names only its parts down to the last that is not zero.
DateTimeText formatDateTime(const LocalDateTime& when);

}  // namespace xiaoxi
