#include "archive/date_search.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "archive/archive_store.h"
#include "engine/engine_texts.h"

namespace xiaoxi {

namespace {

using Moment = std::tuple<int, int, int, int, int, int>;

// Field by field from the year down; for real date-times this is their order in time.
Moment momentOf(const LocalDateTime& when) {
    return {when.year, when.month, when.day, when.hour, when.minute, when.second};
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

// The rows of the days [firstDay, lastDay] in the order they are shown; none
// when the archive could not be read, and then cause names the step and
// SQLite's message.
std::optional<std::vector<LogRow>> readDays(sqlite3* database, int firstDay, int lastDay,
                                            std::string& cause) {
    const auto fail = [database, &cause](std::string_view step) {
        cause = sqlite::describeFailure(database, step);
        return std::nullopt;
    };
    const auto select = [firstDay, lastDay](sqlite::Statement& statement) {
        return statement.bindInteger(1, firstDay) && statement.bindInteger(2, lastDay);
    };
    // One read transaction, so that the count and the records agree.
    sqlite::Transaction transaction(database);
    if (!transaction.begun()) {
        return fail("begin transaction");
    }
    // Counted first, through the index alone, so that each row is made in its
    // place, the earliest at the bottom, and never moved.
    std::optional<sqlite::Statement> count =
        sqlite::Statement::prepare(database, archive_schema::countRecordsBetweenDays);
    if (!count || !select(*count) || count->step() != sqlite::Step::Row) {
        return fail("count records");
    }
    std::optional<sqlite::Statement> records =
        sqlite::Statement::prepare(database, archive_schema::recordsBetweenDays);
    if (!records || !select(*records)) {
        return fail("prepare reading");
    }
    using archive_schema::resultColumn;
    std::vector<LogRow> rows(static_cast<std::size_t>(count->columnInteger(0)));
    std::size_t place = rows.size();
    while (place > 0 && records->step() == sqlite::Step::Row) {
        LogRow& row = rows[--place];
        row[Column::Question] = records->columnView(resultColumn(Field::Question));
        row[Column::EqualsSign] = engine_texts::equalsSign;
        row[Column::TypedAnswer] = records->columnView(resultColumn(Field::Answer));
        row[Column::Mark] = records->columnView(resultColumn(Field::Mark));
        row[Column::Date] = records->columnView(resultColumn(Field::Date));
        row[Column::Time] = records->columnView(resultColumn(Field::Time));
        row[Column::Record] = records->columnView(resultColumn(Field::Record));
        row.recordNumber = records->columnInteger(archive_schema::recordNumberResultColumn);
    }
    // Every counted record was read, and there are no more.
    if (place > 0 || records->step() != sqlite::Step::Done) {
        return fail("read records");
    }
    numberFromTheTop(rows);
    return rows;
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
    std::optional<std::vector<LogRow>> rows =
        readDays(store->database(), dayNumber(start), dayNumber(end), cause);
    if (!rows) {
        return {SearchStatus::ReadFailed, {}, std::move(cause)};
    }
    if (rows->empty()) {
        return {SearchStatus::NothingFound, {}, {}};
    }
    return {SearchStatus::Found, std::move(*rows), {}};
}

}  // namespace xiaoxi
