/*
 * Reads a typed date-time in a single left-to-right pass. Full-width forms are folded to ASCII
 * first, then year, month and day are read by readDateTime, and readTime reads the optional time.
 * The result is checked against the calendar and the year range only after every part has been
 * read. parseDateInput adds the rule that the zero date means no date. canonicalDateText goes the
 * other way, from a date-time to box text.
 */
#include "archive/date_input.h"

#include "engine/full_width.h"

#include <array>
#include <chrono>

namespace xiaoxi {

namespace {

constexpr int kYearDigits = 4;
constexpr int kPartDigits = 2;
constexpr std::string_view kSigns = "-./:";

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return text_.empty(); }

    // Reads at most maxDigits digits and never gives any back. With no digit at the front it
    // returns nothing. At most four digits fit in an int without overflow.
    std::optional<int> number(int maxDigits) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && !text_.empty() && text_.front() >= '0' &&
               text_.front() <= '9') {
            value = value * 10 + (text_.front() - '0');
            text_.remove_prefix(1);
            ++digits;
        }
        return digits == 0 ? std::nullopt : std::optional<int>(value);
    }

    // Skips the unit word or one of the signs (or a space, where it may stand).
    void separator(std::string_view unit, bool spaceToo = false) {
        // The multi-byte unit word is tried before the single ASCII signs. When neither stands
        // there, nothing is skipped, so the separator is optional.
        if (text_.starts_with(unit)) {
            text_.remove_prefix(unit.size());
        } else if (!text_.empty() && (kSigns.find(text_.front()) != std::string_view::npos ||
                                      (spaceToo && text_.front() == ' '))) {
            text_.remove_prefix(1);
        }
    }

    void skip(std::string_view unit) {
        if (text_.starts_with(unit)) {
            text_.remove_prefix(unit.size());
        }
    }

private:
    std::string_view text_;
};

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;

bool isValid(const LocalDateTime& when) {
    // ok() rejects days the month lacks, such as 2013-02-29, and rejects month 0 or day 0. The
    // two-digit hour, minute and second can reach 99, so they are bounded separately.
    const std::chrono::year_month_day date{std::chrono::year(when.year),
                                           std::chrono::month(static_cast<unsigned>(when.month)),
                                           std::chrono::day(static_cast<unsigned>(when.day))};
    return when.year >= kFirstYear && when.year <= kLastYear && date.ok() &&
           when.hour < kHoursPerDay && when.minute < kMinutesPerHour &&
           when.second < kSecondsPerMinute;
}

// Reads the time parts after the day; false when something other than the rule follows.
bool readTime(Reader& reader, LocalDateTime& when) {
    const std::optional<int> hour = reader.number(kPartDigits);
    if (!hour) {
        // A missing part is accepted only at the end of the text. For "2013-05-07 12:" the ':' is
        // skipped, no minute follows, and the text has ended, so the time is 12 with minute and
        // second as readDateTime set them.
        return reader.atEnd();
    }
    when.hour = *hour;
    reader.separator("时");
    const std::optional<int> minute = reader.number(kPartDigits);
    if (!minute) {
        return reader.atEnd();
    }
    when.minute = *minute;
    reader.separator("分");
    const std::optional<int> second = reader.number(kPartDigits);
    if (!second) {
        return reader.atEnd();
    }
    when.second = *second;
    // Seconds may end only with the unit word, not a sign.
    reader.skip("秒");
    return reader.atEnd();
}

constexpr LocalDateTime kZeroDate{1899, 12, 30, 0, 0, 0};

bool isZeroDate(const LocalDateTime& when) {
    return when.year == kZeroDate.year && when.month == kZeroDate.month &&
           when.day == kZeroDate.day && when.hour == kZeroDate.hour &&
           when.minute == kZeroDate.minute && when.second == kZeroDate.second;
}

}  // namespace

std::optional<LocalDateTime> readDateTime(std::string_view text) {
    // Folding first lets full-width digits and signs pass the ASCII checks in Reader.
    const std::string folded = foldFullWidth(text);
    Reader reader(folded);
    LocalDateTime when;
    const std::optional<int> year = reader.number(kYearDigits);
    if (!year) {
        return std::nullopt;
    }
    reader.separator("年");
    const std::optional<int> month = reader.number(kPartDigits);
    if (!month) {
        return std::nullopt;
    }
    reader.separator("月");
    const std::optional<int> day = reader.number(kPartDigits);
    if (!day) {
        return std::nullopt;
    }
    // Only here may a space stand, between the date and the time.
    reader.separator("日", true);
    when.year = *year;
    when.month = *month;
    when.day = *day;
    if (!readTime(reader, when) || !isValid(when)) {
        return std::nullopt;
    }
    return when;
}

std::optional<LocalDateTime> parseDateInput(std::string_view text) {
    std::optional<LocalDateTime> when = readDateTime(text);
    // Only the exact zero moment is refused; 1899-12-30 0:00:01 is still a date.
    if (when && isZeroDate(*when)) {
        return std::nullopt;
    }
    return when;
}

std::string canonicalDateText(const LocalDateTime& when) {
    const DateTimeText text = formatDateTime(when);
    return text.date + text.time;
}

}  // namespace xiaoxi
