#include "archive/date_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include "archive/archive_store.h"
#include "engine/engine_texts.h"

namespace xiaoxi {

namespace {

constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr std::size_t kYearDigits = 4;
constexpr std::size_t kMonthDigits = 2;
constexpr std::size_t kDayDigits = 2;
constexpr std::string_view kYearUnit = "年";
constexpr std::string_view kMonthUnit = "月";
constexpr std::string_view kDayUnit = "日";
// U+5E75, the character after 年: every text that begins with a year and 年
// sorts below the same year followed by it.
constexpr std::string_view kAfterYearUnit = "\xE5\xB9\xB5";

// What the two ways of reading cost, in records read straight through the
// table, as measured on a million-record archive: a record of the range's years
// is counted, found in the date index and then looked up in the table; every
// year of the range costs a count of its records, even when it holds none.
// Reading through the index costs less up to about a quarter of the table.
constexpr std::uint64_t kIndexRecordCost = 4;
constexpr std::uint64_t kYearCost = 10;

// The size of a huge page on x86-64 and on ARM64 with 4 KiB pages.
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

using Moment = std::tuple<int, int, int, int, int, int>;

// Field by field from the year down; for real date-times this is their order in time.
Moment momentOf(const LocalDateTime& when) {
    return {when.year, when.month, when.day, when.hour, when.minute, when.second};
}

// Takes a number written as formatDateTime writes it, digits with no leading
// zero followed by its unit, from the front of text.
std::optional<int> takeNumber(std::string_view& text, std::size_t maxDigits,
                              std::string_view unit) {
    int value = 0;
    std::size_t digits = 0;
    while (digits < maxDigits && digits < text.size() && text[digits] >= '0' &&
           text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || text.front() == '0' || !text.substr(digits).starts_with(unit)) {
        return std::nullopt;
    }
    text.remove_prefix(digits + unit.size());
    return value;
}

// The days of the calendar, counted so that later days are greater.
int dayNumber(const std::chrono::year_month_day& date) {
    return std::chrono::sys_days(date).time_since_epoch().count();
}

int dayNumber(const LocalDateTime& when) {
    return dayNumber(std::chrono::year_month_day{
        std::chrono::year(when.year), std::chrono::month(static_cast<unsigned>(when.month)),
        std::chrono::day(static_cast<unsigned>(when.day))});
}

// A record belongs to a day of the range when its date text is that day's date
// as formatDateTime writes it, to the byte. The text is decoded directly
// rather than read by the date-box rule and written back, which would cost
// more than reading the record itself.
class DayMatcher {
public:
    DayMatcher(const LocalDateTime& start, const LocalDateTime& end)
        : firstDay_(dayNumber(start)), lastDay_(dayNumber(end)) {}

    // The day a date text names, as dayNumber counts it; none when the text
    // names no day of the range.
    std::optional<int> dayOf(std::string_view text) const {
        const std::optional<int> year = takeNumber(text, kYearDigits, kYearUnit);
        const std::optional<int> month =
            year ? takeNumber(text, kMonthDigits, kMonthUnit) : std::nullopt;
        const std::optional<int> day =
            month ? takeNumber(text, kDayDigits, kDayUnit) : std::nullopt;
        if (!day || !text.empty() || *year < kFirstYear || *year > kLastYear) {
            return std::nullopt;
        }
        const std::chrono::year_month_day date{std::chrono::year(*year),
                                               std::chrono::month(static_cast<unsigned>(*month)),
                                               std::chrono::day(static_cast<unsigned>(*day))};
        if (!date.ok()) {
            return std::nullopt;
        }
        const int number = dayNumber(date);
        if (number < firstDay_ || number > lastDay_) {
            return std::nullopt;
        }
        return number;
    }

private:
    int firstDay_;
    int lastDay_;
};

// Rows read one after another that belong to the same day.
struct Run {
    int day;
    std::size_t begin;
    std::size_t end;
};

// Both ways of reading hand over the records of a day the later first, but
// the days in an order of their own; the rows are put in time order here, the
// last day first. They are moved in place, each once, since a million rows
// take a third of a gigabyte.
void orderByDay(std::vector<LogRow>& rows, std::vector<Run>& runs) {
    const auto later = [](const Run& a, const Run& b) { return a.day > b.day; };
    if (std::is_sorted(runs.begin(), runs.end(), later)) {
        return;
    }
    // Stable, so that the runs of one day keep the later records above the earlier.
    std::stable_sort(runs.begin(), runs.end(), later);
    // source[place] is the row, as read, that belongs at place.
    std::vector<std::size_t> source;
    source.reserve(rows.size());
    for (const Run& run : runs) {
        for (std::size_t row = run.begin; row < run.end; ++row) {
            source.push_back(row);
        }
    }
    // Around each cycle of places every place takes the row that belongs there,
    // the first place's own row held aside until the cycle closes.
    for (std::size_t first = 0; first < rows.size(); ++first) {
        if (source[first] == first) {
            continue;
        }
        LogRow held = std::move(rows[first]);
        std::size_t place = first;
        while (source[place] != first) {
            const std::size_t from = source[place];
            rows[place] = std::move(rows[from]);
            source[place] = place;
            place = from;
        }
        rows[place] = std::move(held);
        source[place] = place;
    }
}

// Row numbers are whole and far below 10^13, where formatNumber writes just
// their decimal digits; writing the integer gives the same text many times faster.
void numberFromTheTop(std::vector<LogRow>& rows) {
    const std::size_t count = rows.size();
    std::array<char, std::numeric_limits<std::size_t>::digits10 + 1> digits{};
    for (std::size_t i = 0; i < count; ++i) {
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), count - i);
        rows[i][Column::SeqNo].assign(digits.data(), written.ptr);
    }
}

// The date texts of one year all begin with its digits and 年, so they lie
// within [lower, upper) and the date index holds them together.
struct YearTexts {
    std::string lower;
    std::string upper;
};

YearTexts textsOfYear(int year) {
    const std::string digits = std::to_string(year);
    return {digits + std::string(kYearUnit), digits + std::string(kAfterYearUnit)};
}

// A statement that yields whole records, read through the C interface: a
// column is found once for its bytes and its length, where asking for them
// separately would find it twice, and its bytes are copied only into a row's
// cell. The values are unprotected, which is safe because one thread uses a
// store's connection.
class RecordCursor {
public:
    static std::optional<RecordCursor> prepare(sqlite3* database, std::string_view sql) {
        sqlite3_stmt* prepared = nullptr;
        const int result = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()),
                                              &prepared, nullptr);
        RecordCursor cursor(prepared);
        if (result != SQLITE_OK || prepared == nullptr) {
            return std::nullopt;
        }
        return cursor;
    }

    // For the statement of a range of date texts.
    bool select(const YearTexts& texts) {
        sqlite3_reset(statement_.get());
        return bindText(1, texts.lower) && bindText(2, texts.upper);
    }

    sqlite::Step step() {
        switch (sqlite3_step(statement_.get())) {
            case SQLITE_ROW:
                return sqlite::Step::Row;
            case SQLITE_DONE:
                return sqlite::Step::Done;
            default:
                return sqlite::Step::Failed;
        }
    }

    // Valid until the next step; blobs and texts alike, zero bytes included.
    std::string_view column(Field field) const {
        sqlite3_value* value =
            sqlite3_column_value(statement_.get(), archive_schema::resultColumn(field));
        const void* bytes = sqlite3_value_blob(value);
        const int length = sqlite3_value_bytes(value);
        if (bytes == nullptr || length <= 0) {
            return {};
        }
        return {static_cast<const char*>(bytes), static_cast<std::size_t>(length)};
    }

    std::int64_t recordNumber() const {
        return sqlite3_column_int64(statement_.get(), archive_schema::recordNumberResultColumn);
    }

private:
    explicit RecordCursor(sqlite3_stmt* statement) : statement_(statement) {}

    bool bindText(int parameter, const std::string& text) {
        return sqlite3_bind_text64(statement_.get(), parameter, text.data(), text.size(),
                                   SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }

    std::unique_ptr<sqlite3_stmt, sqlite::StatementFinalizer> statement_;
};

// Asks the kernel to back a large buffer with huge pages, before it is first
// written: a million rows take a third of a gigabyte, and faulting that in
// 2 MiB at a time rather than 4 KiB costs a fraction. Only advice; where the
// kernel declines, the buffer works as before.
void adviseHugePages(const void* buffer, std::size_t bytes) {
    const auto first = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t begin = (first + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    const std::uintptr_t end = (first + bytes) / kHugePageBytes * kHugePageBytes;
    if (begin < end) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

// Keeps the records of the range's days as result rows, in the order read,
// and notes where each day's rows lie.
class RowCollector {
public:
    RowCollector(const LocalDateTime& start, const LocalDateTime& end) : matcher_(start, end) {}

    void reserve(std::size_t records) {
        rows_.reserve(records);
        adviseHugePages(rows_.data(), records * sizeof(LogRow));
    }

    // Reads the cursor to its end; false when it fails.
    bool collect(RecordCursor& records) {
        sqlite::Step step;
        while ((step = records.step()) == sqlite::Step::Row) {
            const std::string_view date = records.column(Field::Date);
            const std::optional<int> day = matcher_.dayOf(date);
            if (!day) {
                continue;
            }
            if (runs_.empty() || runs_.back().day != *day) {
                runs_.push_back({*day, rows_.size(), rows_.size()});
            }
            LogRow& row = rows_.emplace_back();
            row[Column::Question] = records.column(Field::Question);
            row[Column::EqualsSign] = engine_texts::equalsSign;
            row[Column::TypedAnswer] = records.column(Field::Answer);
            row[Column::Mark] = records.column(Field::Mark);
            row[Column::Date] = date;
            row[Column::Time] = records.column(Field::Time);
            row[Column::Record] = records.column(Field::Record);
            row.recordNumber = records.recordNumber();
            ++runs_.back().end;
        }
        return step == sqlite::Step::Done;
    }

    std::vector<LogRow> finish() {
        orderByDay(rows_, runs_);
        numberFromTheTop(rows_);
        return std::move(rows_);
    }

private:
    DayMatcher matcher_;
    std::vector<LogRow> rows_;
    std::vector<Run> runs_;
};

// Through the date index the range is read one year at a time. The years are
// counted first, which skips those without records and shows whether reading
// the whole table would cost less.
struct ReadPlan {
    bool wholeTable = false;
    // The years of the range that hold records, the earliest first, and how many records they hold.
    std::vector<int> years;
    std::size_t records = 0;
};

std::optional<ReadPlan> planRead(sqlite3* database, const LocalDateTime& start,
                                 const LocalDateTime& end) {
    // Each failure returns at once, so that SQLite's message still tells its cause.
    const std::optional<std::int64_t> highestNumber =
        sqlite::queryInteger(database, archive_schema::highestRecordNumber);
    if (!highestNumber) {
        return std::nullopt;
    }
    std::optional<sqlite::Statement> counter =
        sqlite::Statement::prepare(database, archive_schema::countRecordsBetweenDates);
    if (!counter) {
        return std::nullopt;
    }
    const int firstYear = std::max(start.year, kFirstYear);
    const int lastYear = std::min(end.year, kLastYear);
    const auto tableCost = static_cast<std::uint64_t>(std::max<std::int64_t>(*highestNumber, 0));
    // What reading through the index costs at the least, growing with every record counted.
    std::uint64_t indexCost =
        static_cast<std::uint64_t>(std::max(lastYear - firstYear + 1, 0)) * kYearCost;
    ReadPlan plan;
    plan.wholeTable = indexCost >= tableCost;
    // From the first year up, since saved records lie in the years of the
    // calendar's present rather than near 9999.
    for (int year = firstYear; year <= lastYear && !plan.wholeTable; ++year) {
        const YearTexts texts = textsOfYear(year);
        counter->reset();
        if (!counter->bindText(1, texts.lower) || !counter->bindText(2, texts.upper) ||
            counter->step() != sqlite::Step::Row) {
            return std::nullopt;
        }
        const auto count = static_cast<std::size_t>(counter->columnInteger(0));
        if (count > 0) {
            plan.years.push_back(year);
            plan.records += count;
            indexCost += count * kIndexRecordCost;
            plan.wholeTable = indexCost >= tableCost;
        }
    }
    return plan;
}

// The rows of the range; none when the archive could not be read, and then
// cause names the step and SQLite's message.
std::optional<std::vector<LogRow>> readRange(ArchiveStore& store, const LocalDateTime& start,
                                             const LocalDateTime& end, std::string& cause) {
    const auto fail = [&store, &cause](std::string_view step) {
        cause = sqlite::describeFailure(store.database(), step);
        return std::nullopt;
    };
    const std::optional<ReadPlan> plan = planRead(store.database(), start, end);
    if (!plan) {
        return fail("count records");
    }
    RowCollector collector(start, end);
    if (plan->wholeTable) {
        const std::optional<std::int64_t> records = store.recordCount();
        if (!records) {
            return fail("count records");
        }
        std::optional<RecordCursor> all =
            RecordCursor::prepare(store.database(), archive_schema::allRecordsNewestFirst);
        if (!all) {
            return fail("prepare reading");
        }
        collector.reserve(static_cast<std::size_t>(*records));
        if (!collector.collect(*all)) {
            return fail("read records");
        }
        return collector.finish();
    }
    std::optional<RecordCursor> ofYear =
        RecordCursor::prepare(store.database(), archive_schema::recordsBetweenDatesNewestFirst);
    if (!ofYear) {
        return fail("prepare reading");
    }
    collector.reserve(plan->records);
    for (auto year = plan->years.rbegin(); year != plan->years.rend(); ++year) {
        if (!ofYear->select(textsOfYear(*year)) || !collector.collect(*ofYear)) {
            return fail("read records of " + std::to_string(*year));
        }
    }
    return collector.finish();
}

}  // namespace

SearchOutcome searchByDate(const std::string& archivePath, const LocalDateTime& start,
                           const LocalDateTime& end) {
    if (momentOf(end) < momentOf(start)) {
        return {SearchStatus::EndBeforeStart, {}, {}};
    }
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {SearchStatus::OpenFailed, {}, describeOpenFailure(cause)};
    }
    std::optional<std::vector<LogRow>> rows = readRange(*store, start, end, cause);
    if (!rows) {
        return {SearchStatus::ReadFailed, {}, std::move(cause)};
    }
    if (rows->empty()) {
        return {SearchStatus::NothingFound, {}, {}};
    }
    return {SearchStatus::Found, std::move(*rows), {}};
}

}  // namespace xiaoxi
