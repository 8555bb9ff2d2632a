/*
 * Writes two kinds of CSV file through CsvWriter: the practice log grid held in memory, and every
 * record in the archive. Both first refuse a target that is the archive itself. Both put each
 * row's held record through cipher.apply and title that column 正确答案. exportArchiveCsv opens the
 * archive, which holds its lock until the function returns. It then counts and reads all records
 * inside one read transaction and reports progress as done of total, and the callback can cancel
 * the export. Each path returns an ExportOutcome with a status, the number of rows written, and a
 * cause for failures.
 */
#include "archive/csv_export.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "archive/archive_store.h"
#include "archive/csv_writer.h"

namespace xiaoxi {

namespace {

// Replaces the title of the held record's column in both exports.
constexpr std::string_view kExpectedAnswerTitle = "正确答案";
// The record number plus the six fields: 7 columns.
constexpr int kArchiveExportColumns = fieldCount + 1;
// Progress is told after this many records, often enough for a responsive window.
constexpr std::int64_t kRecordsPerProgressStep = 8192;

// Every record with its number, in the order of the numbers.
constexpr char kAllRecords[] =
    R"(SELECT "编号", "题目", "答案", "批改", "日期", "时间", "记录" FROM "存档" ORDER BY "编号")";
// Column positions in kAllRecords: the number at 0, then the six fields, with kHeld (6) being 记录.
enum : int { kNumber, kQuestion, kAnswer, kMark, kDate, kTime, kHeld };

// A failure always reports zero rows written.
ExportOutcome failed(ExportStatus status, std::string cause) {
    return {status, 0, std::move(cause)};
}

// Replacing the archive with its own export would lose every record.
bool isSameFile(const std::string& a, const std::string& b) {
    // A target that does not exist yet makes equivalent fail, which is ignored and read as "not
    // the same", so the export goes ahead.
    std::error_code ignored;
    return std::filesystem::equivalent(a, b, ignored);
}

std::span<const std::string_view> gridExportHeader() {
    // Built once and kept static, so the returned span stays valid; it is the grid's header with
    // only the Record title changed.
    static const std::array<std::string_view, columnCount> header = [] {
        std::array<std::string_view, columnCount> titles = headerTexts();
        titles[columnIndex(Column::Record)] = kExpectedAnswerTitle;
        return titles;
    }();
    return header;
}

std::span<const std::string_view> archiveExportHeader() {
    // 编号, then the field names in field order, then the held column's title.
    static constexpr std::array<std::string_view, kArchiveExportColumns> header = {
        archive_schema::recordNumberColumn,
        fieldNames[archive_schema::resultColumn(Field::Question)],
        fieldNames[archive_schema::resultColumn(Field::Answer)],
        fieldNames[archive_schema::resultColumn(Field::Mark)],
        fieldNames[archive_schema::resultColumn(Field::Date)],
        fieldNames[archive_schema::resultColumn(Field::Time)],
        kExpectedAnswerTitle,
    };
    return header;
}

}  // namespace

ExportOutcome exportLogCsv(const PracticeLog& log, const std::string& targetPath,
                           const std::string& archivePath, const AnswerCipher& cipher) {
    if (isSameFile(archivePath, targetPath)) {
        return failed(ExportStatus::TargetIsArchive, {});
    }
    CsvWriter writer(targetPath);
    if (!writer.writeRow(gridExportHeader())) {
        return failed(ExportStatus::WriteFailed, writer.cause());
    }
    std::array<std::string_view, columnCount> fields;
    // Log rows are numbered from 1 through dataRowCount.
    for (int number = 1; number <= log.dataRowCount(); ++number) {
        const LogRow& row = log.row(number);
        std::copy(row.cells.begin(), row.cells.end(), fields.begin());
        // fields holds a view of expected, so expected must outlive the writeRow below within this
        // iteration.
        const std::string expected = cipher.apply(row[Column::Record]);
        fields[columnIndex(Column::Record)] = expected;
        if (!writer.writeRow(fields)) {
            return failed(ExportStatus::WriteFailed, writer.cause());
        }
    }
    if (!writer.finish()) {
        return failed(ExportStatus::WriteFailed, writer.cause());
    }
    return {ExportStatus::Written, log.dataRowCount(), {}};
}

ExportOutcome exportArchiveCsv(const std::string& archivePath, const std::string& targetPath,
                               const ExportProgress& progress, const AnswerCipher& cipher) {
    if (isSameFile(archivePath, targetPath)) {
        return failed(ExportStatus::TargetIsArchive, {});
    }
    std::string cause;
    // No progress callback is given here, so any layout upgrade that open performs runs
    // unreported.
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return failed(ExportStatus::OpenFailed, describeOpenFailure(cause));
    }
    sqlite3* database = store->database();
    // One read transaction, so that the count and the rows agree.
    sqlite::Transaction transaction(database);
    if (!transaction.begun()) {
        return failed(ExportStatus::ReadFailed,
                      sqlite::describeFailure(database, "begin transaction"));
    }
    const std::optional<std::int64_t> total = store->recordCount();
    if (!total) {
        return failed(ExportStatus::ReadFailed, sqlite::describeFailure(database, "count records"));
    }
    std::optional<sqlite::Statement> records = sqlite::Statement::prepare(database, kAllRecords);
    if (!records) {
        return failed(ExportStatus::ReadFailed,
                      sqlite::describeFailure(database, "prepare reading"));
    }
    // Without a callback the export never cancels; a callback returning false cancels at the next
    // report.
    const auto proceed = [&](std::int64_t done) { return !progress || progress(done, *total); };
    CsvWriter writer(targetPath);
    if (!writer.writeRow(archiveExportHeader())) {
        return failed(ExportStatus::WriteFailed, writer.cause());
    }
    // The first report, (0, total), comes after the header is written.
    if (!proceed(0)) {
        return failed(ExportStatus::Cancelled, {});
    }
    std::int64_t done = 0;
    sqlite::Step step;
    while ((step = records->step()) == sqlite::Step::Row) {
        const std::string number = std::to_string(records->columnInteger(kNumber));
        // The views taken from records are used before the next step, which would invalidate them.
        const std::string expected = cipher.apply(records->columnView(kHeld));
        const std::array<std::string_view, kArchiveExportColumns> fields = {
            number,
            records->columnView(kQuestion),
            records->columnView(kAnswer),
            records->columnView(kMark),
            records->columnView(kDate),
            records->columnView(kTime),
            expected,
        };
        if (!writer.writeRow(fields)) {
            return failed(ExportStatus::WriteFailed, writer.cause());
        }
        ++done;
        // Reports come every 8192 records, but not when done has reached total, because the report
        // after the loop covers that. With 16384 records the reports are 0, 8192 and then 16384,
        // each once.
        if (done % kRecordsPerProgressStep == 0 && done < *total && !proceed(done)) {
            return failed(ExportStatus::Cancelled, {});
        }
    }
    // The loop also stops on Failed, which is reported as a read failure.
    if (step != sqlite::Step::Done) {
        return failed(ExportStatus::ReadFailed, sqlite::describeFailure(database, "read records"));
    }
    // The final report, (total, total), comes before finish, so cancelling here still keeps finish
    // from running.
    if (!proceed(*total)) {
        return failed(ExportStatus::Cancelled, {});
    }
    if (!writer.finish()) {
        return failed(ExportStatus::WriteFailed, writer.cause());
    }
    // The count is of rows actually written, which may differ from the earlier count only if
    // reading ended early.
    return {ExportStatus::Written, done, {}};
}

}  // namespace xiaoxi
