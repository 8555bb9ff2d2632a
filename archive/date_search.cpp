#include "archive/date_search.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "archive/archive_store.h"
#include "archive/date_input.h"
#include "engine/engine_texts.h"
#include "engine/numbers.h"

namespace xiaoxi {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr std::string_view kYearUnit = "年";
// U+5E75, the character after 年: every text that begins with a year and 年
// sorts below the same year followed by it.
constexpr std::string_view kAfterYearUnit = "\xE5\xB9\xB5";

using Moment = std::tuple<int, int, int, int, int, int>;

// Field by field from the year down; for real date-times this is their order in time.
Moment momentOf(const LocalDateTime& when) {
    return {when.year, when.month, when.day, when.hour, when.minute, when.second};
}

bool sameTimeOfDay(const LocalDateTime& a, const LocalDateTime& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

// The rows of one day, a stretch of the rows read for its year.
struct DayRows {
    Moment moment;
    std::size_t begin;
    std::size_t end;
};

// The date texts of one year all begin with its digits and 年, so the range is
// read one year at a time, the last year first; the cost follows the records
// of those years, not the number of days.
class RangeReader {
public:
    RangeReader(sqlite::Statement counter, sqlite::Statement records, const LocalDateTime& start,
                const LocalDateTime& end)
        : counter_(std::move(counter)), records_(std::move(records)), start_(start), end_(end) {}

    std::optional<std::vector<LogRow>> read() {
        std::vector<int> years;
        const std::optional<std::size_t> records = countRecordsOfYears(years);
        if (!records) {
            return std::nullopt;
        }
        std::vector<LogRow> rows;
        // Room for every record of the years at once, so that a million rows
        // are not moved again; a few days of a full year then give most of it back.
        rows.reserve(*records);
        for (int year : years) {
            if (!appendYear(year, rows)) {
                return std::nullopt;
            }
        }
        if (rows.capacity() > 2 * rows.size()) {
            rows.shrink_to_fit();
        }
        numberFromTheTop(rows);
        return rows;
    }

private:
    // The years of the range that hold records, the last first, and how many
    // records they hold together.
    std::optional<std::size_t> countRecordsOfYears(std::vector<int>& years) {
        std::size_t records = 0;
        for (int year = std::min(end_.year, kLastYear); year >= std::max(start_.year, kFirstYear);
             --year) {
            if (!selectYear(counter_, year) || counter_.step() != sqlite::Step::Row) {
                return std::nullopt;
            }
            const auto count = static_cast<std::size_t>(counter_.columnInteger(0));
            if (count > 0) {
                years.push_back(year);
                records += count;
            }
        }
        return records;
    }

    static void numberFromTheTop(std::vector<LogRow>& rows) {
        const std::size_t count = rows.size();
        for (std::size_t i = 0; i < count; ++i) {
            rows[i][Column::SeqNo] = formatNumber(static_cast<double>(count - i));
        }
    }

    static bool selectYear(sqlite::Statement& statement, int year) {
        const std::string digits = std::to_string(year);
        statement.reset();
        return statement.bindText(1, digits + std::string(kYearUnit)) &&
               statement.bindText(2, digits + std::string(kAfterYearUnit));
    }

    // A date text names a day of the range only when it is that day's text to
    // the byte: the canonical text of start moved by whole days, not later than end.
    std::optional<Moment> dayOfRange(const std::string& text) const {
        const std::optional<LocalDateTime> when = readDateTime(text);
        if (!when || canonicalDateText(*when) != text || !sameTimeOfDay(*when, start_) ||
            momentOf(*when) < momentOf(start_) || momentOf(end_) < momentOf(*when)) {
            return std::nullopt;
        }
        return momentOf(*when);
    }

    void fillRow(LogRow& row, std::string date) {
        using archive_schema::resultColumn;
        row[Column::Question] = records_.columnBytes(resultColumn(Field::Question));
        row[Column::EqualsSign] = engine_texts::equalsSign;
        row[Column::TypedAnswer] = records_.columnBytes(resultColumn(Field::Answer));
        row[Column::Mark] = records_.columnBytes(resultColumn(Field::Mark));
        row[Column::Date] = std::move(date);
        row[Column::Time] = records_.columnBytes(resultColumn(Field::Time));
        row[Column::Record] = records_.columnBytes(resultColumn(Field::Record));
    }

    // The date index hands over each date text's records together, the later
    // records first, but the texts in the order of their bytes (2013年9月
    // above 2013年10月); the days are put in time order here, the last first.
    bool appendYear(int year, std::vector<LogRow>& rows) {
        if (!selectYear(records_, year)) {
            return false;
        }
        yearRows_.clear();
        std::vector<DayRows> days;
        std::optional<std::string> dateText;
        bool isDayOfRange = false;
        sqlite::Step step;
        while ((step = records_.step()) == sqlite::Step::Row) {
            std::string date = records_.columnBytes(archive_schema::resultColumn(Field::Date));
            if (date != dateText) {
                const std::optional<Moment> moment = dayOfRange(date);
                isDayOfRange = moment.has_value();
                if (isDayOfRange) {
                    days.push_back({*moment, yearRows_.size(), yearRows_.size()});
                }
                dateText = date;
            }
            if (isDayOfRange) {
                fillRow(yearRows_.emplace_back(), std::move(date));
                ++days.back().end;
            }
        }
        if (step == sqlite::Step::Failed) {
            return false;
        }
        std::sort(days.begin(), days.end(),
                  [](const DayRows& a, const DayRows& b) { return b.moment < a.moment; });
        for (const DayRows& day : days) {
            std::move(yearRows_.begin() + static_cast<std::ptrdiff_t>(day.begin),
                      yearRows_.begin() + static_cast<std::ptrdiff_t>(day.end),
                      std::back_inserter(rows));
        }
        return true;
    }

    sqlite::Statement counter_;
    sqlite::Statement records_;
    const LocalDateTime& start_;
    const LocalDateTime& end_;
    // Kept from year to year, so that it grows only to the largest year.
    std::vector<LogRow> yearRows_;
};

}  // namespace

SearchOutcome searchByDate(const std::string& archivePath, const LocalDateTime& start,
                           const LocalDateTime& end) {
    if (momentOf(end) < momentOf(start)) {
        return {SearchStatus::EndBeforeStart, {}};
    }
    std::optional<ArchiveStore> store = openArchive(archivePath);
    if (!store) {
        return {SearchStatus::OpenFailed, {}};
    }
    std::optional<sqlite::Statement> counter =
        sqlite::Statement::prepare(store->database(), archive_schema::countRecordsBetweenDates);
    std::optional<sqlite::Statement> records = sqlite::Statement::prepare(
        store->database(), archive_schema::recordsBetweenDatesNewestFirst);
    if (!counter || !records) {
        return {SearchStatus::ReadFailed, {}};
    }
    std::optional<std::vector<LogRow>> rows =
        RangeReader(std::move(*counter), std::move(*records), start, end).read();
    if (!rows) {
        return {SearchStatus::ReadFailed, {}};
    }
    if (rows->empty()) {
        return {SearchStatus::NothingFound, {}};
    }
    return {SearchStatus::Found, std::move(*rows)};
}

}  // namespace xiaoxi
