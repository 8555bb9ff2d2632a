// The archive operations at the sizes a long-used archive reaches: saving many
// new or changed rows and searching long ranges of days.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "archive/archive_schema.h"
#include "archive/archive_store.h"
#include "archive/date_search.h"
#include "archive/log_saving.h"
#include "archive/sqlite_handles.h"

namespace xiaoxi {
namespace {

// An archive's records spread evenly over its days from the first.
struct Spread {
    std::int64_t records;
    std::chrono::year_month_day firstDay;
    int days;
};

// Ten years hold about ten thousand records of the large archive, and all of the small one.
constexpr Spread kLargeArchive{
    1'000'000, {std::chrono::year(1500), std::chrono::January, std::chrono::day(1)}, 365'243};
constexpr Spread kSmallArchive{
    10'000, {std::chrono::year(2000), std::chrono::January, std::chrono::day(1)}, 3'652};
constexpr int kHour = 8;
constexpr int kMinute = 30;
constexpr int kNewRows = 100'000;
constexpr int kChangedRows = 10'000;
constexpr int kIterations = 3;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "archive-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

BenchFolder& folder() {
    static BenchFolder made;
    return made;
}

LocalDateTime dateTimeOfRecord(const Spread& spread, std::int64_t index) {
    const auto offset = std::chrono::days(index * spread.days / spread.records);
    const std::chrono::year_month_day date{std::chrono::sys_days(spread.firstDay) + offset};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            kHour,
            kMinute,
            0};
}

ArchiveRecord recordAt(const Spread& spread, std::int64_t index) {
    const DateTimeText stamp = formatDateTime(dateTimeOfRecord(spread, index));
    return {std::to_string(index) + "＋1",
            std::to_string(index + 1),
            "√",
            stamp.date,
            stamp.time,
            "\x12\x34"};
}

// Made in one transaction, through the schema's own statement.
std::string makeArchive(const std::string& name, const Spread& spread) {
    const std::string made = folder().file(name);
    if (createEmptyArchive(made) != CreateArchiveResult::Created) {
        std::abort();
    }
    std::optional<ArchiveStore> store = openArchive(made);
    sqlite::Transaction transaction(store->database());
    std::optional<sqlite::Statement> insert =
        sqlite::Statement::prepare(store->database(), archive_schema::insertRecord);
    for (std::int64_t i = 0; i < spread.records; ++i) {
        insert->reset();
        if (!bindRecord(*insert, recordAt(spread, i)) || !insert->run()) {
            std::abort();
        }
    }
    if (!transaction.commit()) {
        std::abort();
    }
    return made;
}

// Made once per process and shared by the benchmarks.
const std::string& largeArchive() {
    static const std::string path = makeArchive("large.edb", kLargeArchive);
    return path;
}

const std::string& smallArchive() {
    static const std::string path = makeArchive("small.edb", kSmallArchive);
    return path;
}

void resetStates(PracticeLog& log, const char* state) {
    for (int row = 1; row <= log.dataRowCount(); ++row) {
        log.row(row)[Column::SaveState] = state;
    }
}

void BM_SaveNewRows(benchmark::State& state) {
    PracticeLog log;
    for (int i = 0; i < kNewRows; ++i) {
        const ArchiveRecord record = recordAt(kLargeArchive, i);
        log.appendRow(record.question, record.answer, record.mark, record.record,
                      dateTimeOfRecord(kLargeArchive, i));
    }
    const std::string path = folder().file("new-rows.edb");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        createEmptyArchive(path);
        resetStates(log, save_state::newRow);
        state.ResumeTiming();
        benchmark::DoNotOptimize(saveLog(path, log));
    }
    state.counters["rows"] = kNewRows;
}
BENCHMARK(BM_SaveNewRows)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_SaveChangedRowsAgainstAMillionRecords(benchmark::State& state) {
    const std::string& path = largeArchive();
    PracticeLog log;
    constexpr std::int64_t kStride = kLargeArchive.records / kChangedRows;
    for (std::int64_t i = 0; i < kLargeArchive.records; i += kStride) {
        const ArchiveRecord record = recordAt(kLargeArchive, i);
        log.appendRow(record.question, "0", "×", record.record, dateTimeOfRecord(kLargeArchive, i));
    }
    std::size_t saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetStates(log, save_state::changed);
        state.ResumeTiming();
        saved = saveLog(path, log).savedRows.size();
    }
    state.counters["rows"] = static_cast<double>(saved);
}
BENCHMARK(BM_SaveChangedRowsAgainstAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

void searchArchive(benchmark::State& state, const std::string& path, const LocalDateTime& start,
                   const LocalDateTime& end) {
    std::size_t found = 0;
    for (auto _ : state) {
        found = searchByDate(path, start, end).rows.size();
    }
    state.counters["rows"] = static_cast<double>(found);
}

constexpr LocalDateTime kTenYearsStart{2000, 1, 1};
constexpr LocalDateTime kTenYearsEnd{2009, 12, 31};
constexpr LocalDateTime kEarliestDay{100, 1, 1};
constexpr LocalDateTime kLatestDay{9999, 12, 31};

void BM_SearchTenYearsOfAMillionRecords(benchmark::State& state) {
    searchArchive(state, largeArchive(), kTenYearsStart, kTenYearsEnd);
}
BENCHMARK(BM_SearchTenYearsOfAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

// Every record lies in the range, so this is the cost of a million result rows.
void BM_SearchNineThousandYearsOfAMillionRecords(benchmark::State& state) {
    searchArchive(state, largeArchive(), kEarliestDay, kLatestDay);
}
BENCHMARK(BM_SearchNineThousandYearsOfAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

// The same rows as ten years of the same archive: what the length of the range costs.
void BM_SearchNineThousandYearsOfTenThousandRecords(benchmark::State& state) {
    searchArchive(state, smallArchive(), kEarliestDay, kLatestDay);
}
BENCHMARK(BM_SearchNineThousandYearsOfTenThousandRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

void BM_SearchTenYearsOfTenThousandRecords(benchmark::State& state) {
    searchArchive(state, smallArchive(), kTenYearsStart, kTenYearsEnd);
}
BENCHMARK(BM_SearchTenYearsOfTenThousandRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

constexpr LocalDateTime kQuarterStart{1500, 1, 1};
constexpr LocalDateTime kQuarterEnd{1749, 12, 31};

// A quarter of the records, near where reading the whole table starts to cost
// less than finding the records through the date index.
void BM_SearchAQuarterOfAMillionRecords(benchmark::State& state) {
    searchArchive(state, largeArchive(), kQuarterStart, kQuarterEnd);
}
BENCHMARK(BM_SearchAQuarterOfAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

}  // namespace
}  // namespace xiaoxi

BENCHMARK_MAIN();
