// The CSV export at the size a long-used archive reaches: every record of a
// million written out with its expected answer deciphered, and a large grid.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "archive/archive_schema.h"
#include "archive/archive_store.h"
#include "archive/csv_export.h"
#include "archive/sqlite_handles.h"
#include "bench/benchmark_folder.h"
#include "engine/answer_cipher.h"

namespace xiaoxi {
namespace {

// Also the row count each export must report, checked after every iteration.
constexpr std::int64_t kRecords = 1'000'000;
constexpr int kGridRows = 200'000;
const std::chrono::year_month_day kFirstDay{std::chrono::year(2000), std::chrono::January,
                                            std::chrono::day(1)};
// Ten years of days, with a new day every few hundred records.
constexpr int kDays = 3'652;
constexpr int kIterations = 3;

LocalDateTime dateTimeOfRecord(std::int64_t index) {
    // Integer division spreads the ten years over the million records, one more day about every
    // 274 records: index 274 gives 274 × 3652 / 1,000,000 = 1, so 2 January 2000, and index
    // 999,999 gives 3651, the last day. The product reaches about 3.65e9, above a 32-bit range but
    // within int64.
    const auto offset = std::chrono::days(index * kDays / kRecords);
    const std::chrono::year_month_day date{std::chrono::sys_days(kFirstDay) + offset};
    // The last three fields cycle as index mod 24, 60 and 7, so the third never exceeds 6.
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(index % 24),
            static_cast<int>(index % 60),
            static_cast<int>(index % 7)};
}

// Answers as a practice run holds them: each its own, enciphered.
ArchiveRecord recordAt(std::int64_t index) {
    const DateTimeText stamp = formatDateTime(dateTimeOfRecord(index));
    // Index 3 gives the question "3＋1.25" and the expected answer "4.25"; indexes 0, 5, 10 and
    // every fifth after them get the "×" mark.
    const std::string expected = std::to_string(index + 1) + ".25";
    return {std::to_string(index) + "＋1.25",
            expected,
            index % 5 == 0 ? "×" : "√",
            stamp.date,
            stamp.time,
            AnswerCipher().apply(expected)};
}

// Made once per process in one transaction, through the schema's own statement.
const std::string& largeArchive() {
    // The static lambda runs once, on the first call; later calls return the same path without
    // rebuilding the archive.
    static const std::string path = [] {
        const std::string made = benchmarkFolder().file("large.edb");
        // Any failure here aborts, so no benchmark ever times a missing or partly filled archive.
        if (createEmptyArchive(made) != CreateArchiveResult::Created) {
            std::abort();
        }
        std::optional<ArchiveStore> store = openArchive(made);
        // All million inserts commit together at the end instead of each committing on its own.
        sqlite::Transaction transaction(store->database());
        std::optional<sqlite::Statement> insert =
            sqlite::Statement::prepare(store->database(), archive_schema::insertRecord);
        for (std::int64_t i = 0; i < kRecords; ++i) {
            // Reset clears the previous run so the one prepared statement can be bound and run
            // again.
            insert->reset();
            if (!bindRecord(*insert, recordAt(i)) || !insert->run()) {
                std::abort();
            }
        }
        if (!transaction.commit()) {
            std::abort();
        }
        return made;
    }();
    return path;
}

void BM_ExportAMillionRecords(benchmark::State& state) {
    const std::string& archive = largeArchive();
    const std::string target = benchmarkFolder().file("存档.csv");
    std::int64_t calls = 0;
    for (auto _ : state) {
        const ExportOutcome outcome =
            exportArchiveCsv(archive, target, [&calls](std::int64_t, std::int64_t) {
                ++calls;
                return true;
            });
        if (outcome.status != ExportStatus::Written || outcome.rows != kRecords) {
            state.SkipWithError("the archive was not exported");
        }
    }
    state.counters["records"] = static_cast<double>(kRecords);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(target)) / 1e6;
    // Integer division gives the calls of one export: 30 calls over 3 iterations report 10.
    state.counters["progress calls"] = static_cast<double>(calls / state.iterations());
}
BENCHMARK(BM_ExportAMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_ExportAGridOfTwoHundredThousandRows(benchmark::State& state) {
    PracticeLog log;
    // The grid is filled before the timing loop from the same records as the archive, so only the
    // export is measured.
    for (int i = 0; i < kGridRows; ++i) {
        const ArchiveRecord record = recordAt(i);
        log.appendRow(record.question, record.answer, record.mark, record.record,
                      dateTimeOfRecord(i));
    }
    const std::string target = benchmarkFolder().file("习题.csv");
    for (auto _ : state) {
        if (exportLogCsv(log, target, benchmarkFolder().file("保存题库.edb")).status !=
            ExportStatus::Written) {
            state.SkipWithError("the grid was not exported");
        }
    }
    state.counters["rows"] = kGridRows;
}
BENCHMARK(BM_ExportAGridOfTwoHundredThousandRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

}  // namespace
}  // namespace xiaoxi

BENCHMARK_MAIN();
