/*
 * Writes a LocalDateTime as date and time texts with a unit after each number, and reads such
 * texts back, accepting only the exact form formatDateTime produces. Both readers call takeNumber
 * once per part, in order; each call consumes one number and its unit from the front of a view,
 * and the reader then requires the view to be empty. dayNumber turns a calendar date into a signed
 * count of days from kDayZero, and the LocalDateTime overload and the date reader both use it.
 */
#include "archive/date_text.h"

#include <array>
#include <chrono>

namespace xiaoxi {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// A year of five digits stops after four, leaving a digit where takeNumber expects the unit, so
// the text is refused.
constexpr std::size_t kYearDigits = 4;
constexpr std::size_t kPartDigits = 2;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr std::string_view kYearUnit = "年";
constexpr std::string_view kMonthUnit = "月";
constexpr std::string_view kDayUnit = "日";
constexpr std::string_view kHourUnit = "时";
constexpr std::string_view kMinuteUnit = "分";
constexpr std::string_view kSecondUnit = "秒";
// Day 0 of the day numbering: 1900-01-01 is day 2, and earlier dates are negative.
constexpr std::chrono::sys_days kDayZero{std::chrono::year(1899) / 12 / 30};

// Takes a number as formatDateTime writes it, digits without a leading zero
// (0 itself is one digit) followed by its unit, from the front of text.
std::optional<int> takeNumber(std::string_view& text, std::size_t maxDigits,
                              std::string_view unit) {
    int value = 0;
    std::size_t digits = 0;
    while (digits < maxDigits && digits < text.size() && text[digits] >= '0' &&
           text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    // "05月" is refused here, but a lone "0" is accepted, so each caller must reject a zero where
    // it cannot appear.
    const bool leadingZero = digits > 1 && text.front() == '0';
    if (digits == 0 || leadingZero || !text.substr(digits).starts_with(unit)) {
        return std::nullopt;
    }
    // The view advances only on success, past both the digits and the unit's UTF-8 bytes.
    text.remove_prefix(digits + unit.size());
    return value;
}

int dayNumber(const std::chrono::year_month_day& date) {
    return (std::chrono::sys_days(date) - kDayZero).count();
}

}  // namespace

DateTimeText formatDateTime(const LocalDateTime& when) {
    DateTimeText text;
    const auto part = [](int value, std::string_view unit) {
        return std::to_string(value).append(unit);
    };
    text.date =
        part(when.year, kYearUnit) + part(when.month, kMonthUnit) + part(when.day, kDayUnit);
    // Trailing zero parts are dropped: 9:05:00 gives "9时5分", 0:00:05 keeps "0时0分5秒", and midnight
    // leaves time empty.
    if (when.second != 0) {
        text.time = part(when.hour, kHourUnit) + part(when.minute, kMinuteUnit) +
                    part(when.second, kSecondUnit);
    } else if (when.minute != 0) {
        text.time = part(when.hour, kHourUnit) + part(when.minute, kMinuteUnit);
    } else if (when.hour != 0) {
        text.time = part(when.hour, kHourUnit);
    }
    return text;
}

int dayNumber(const LocalDateTime& when) {
    return dayNumber(std::chrono::year_month_day{
        std::chrono::year(when.year), std::chrono::month(static_cast<unsigned>(when.month)),
        std::chrono::day(static_cast<unsigned>(when.day))});
}

std::optional<int> dayNumberOfDateText(std::string_view date) {
    const std::optional<int> year = takeNumber(date, kYearDigits, kYearUnit);
    const std::optional<int> month =
        year ? takeNumber(date, kPartDigits, kMonthUnit) : std::nullopt;
    const std::optional<int> day = month ? takeNumber(date, kPartDigits, kDayUnit) : std::nullopt;
    // Years, months and days are never 0, so a lone 0 is no date either.
    if (!day || !date.empty() || *year < kFirstYear || *year > kLastYear) {
        return std::nullopt;
    }
    const std::chrono::year_month_day named{std::chrono::year(*year),
                                            std::chrono::month(static_cast<unsigned>(*month)),
                                            std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses dates such as 2月30日 or 13月1日, which pass every digit and unit check.
    if (!named.ok()) {
        return std::nullopt;
    }
    return dayNumber(named);
}

std::optional<int> secondOfDayOfTimeText(std::string_view time) {
    constexpr std::array<std::string_view, 3> units = {kHourUnit, kMinuteUnit, kSecondUnit};
    constexpr std::array<int, 3> limits = {kHoursPerDay, kMinutesPerHour, kSecondsPerMinute};
    std::array<int, 3> parts{};
    std::size_t named = 0;
    // An empty text reads as midnight: the loop never runs, named stays 0, and the result is 0.
    while (named < units.size() && !time.empty()) {
        const std::optional<int> part = takeNumber(time, kPartDigits, units[named]);
        if (!part || *part >= limits[named]) {
            return std::nullopt;
        }
        parts[named++] = *part;
    }
    // formatDateTime names the parts only down to the last that is not zero.
    if (!time.empty() || (named > 0 && parts[named - 1] == 0)) {
        return std::nullopt;
    }
    // Parts that were never named stay 0, so "14时30分" gives parts {14, 30, 0} and (14*60+30)*60 =
    // 52200.
    return (parts[0] * kMinutesPerHour + parts[1]) * kSecondsPerMinute + parts[2];
}

}  // namespace xiaoxi
