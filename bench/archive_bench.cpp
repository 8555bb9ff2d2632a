// The archive operations at the sizes a long-used archive reaches: saving many
// new or changed rows, searching long ranges of days beside a plain read of
// the same records, building the wrong-answer notebook, gathering the
// statistics and cutting their days into the chart's bars, and upgrading an
// archive of the first layout.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/archive_schema.h"
#include "archive/archive_store.h"
#include "archive/daily_chart.h"
#include "archive/date_search.h"
#include "archive/layout_upgrade.h"
#include "archive/log_saving.h"
#include "archive/notebook.h"
#include "archive/practice_statistics.h"
#include "archive/sqlite_handles.h"
#include "bench/benchmark_folder.h"
#include "engine/answer_cipher.h"
#include "tests/archive/archive_test_support.h"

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
std::string makeArchive(const std::string& name, const Spread& spread,
                        ArchiveRecord (*record)(const Spread&, std::int64_t) = recordAt) {
    const std::string made = benchmarkFolder().file(name);
    if (createEmptyArchive(made) != CreateArchiveResult::Created) {
        std::abort();
    }
    std::optional<ArchiveStore> store = openArchive(made);
    sqlite::Transaction transaction(store->database());
    std::optional<sqlite::Statement> insert =
        sqlite::Statement::prepare(store->database(), archive_schema::insertRecord);
    for (std::int64_t i = 0; i < spread.records; ++i) {
        insert->reset();
        if (!bindRecord(*insert, record(spread, i)) || !insert->run()) {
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
    const std::string path = benchmarkFolder().file("new-rows.edb");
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

// The time until the rows are in hand, as a grid would take them; freeing
// them afterwards is left out.
void searchArchive(benchmark::State& state, const std::string& path, const LocalDateTime& start,
                   const LocalDateTime& end) {
    std::size_t found = 0;
    for (auto _ : state) {
        SearchOutcome outcome = searchByDate(path, start, end);
        found = outcome.rows.size();
        state.PauseTiming();
        outcome = {};
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(found);
}

// For comparison with the search: the same records read the plain way, in
// the order the index gives them, into plain records, after the same open.
void readPlainly(benchmark::State& state, const std::string& path, const LocalDateTime& start,
                 const LocalDateTime& end) {
    constexpr char kMatchingRecords[] =
        R"(SELECT "题目", "答案", "批改", "日期", "时间", "记录" FROM "存档"
WHERE "日序" BETWEEN ?1 AND ?2)";
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<ArchiveRecord> records;
        {
            std::optional<ArchiveStore> store = openArchive(path);
            std::optional<sqlite::Statement> select =
                sqlite::Statement::prepare(store->database(), kMatchingRecords);
            select->bindInteger(1, dayNumber(start));
            select->bindInteger(2, dayNumber(end));
            while (select->step() == sqlite::Step::Row) {
                records.push_back({select->columnBytes(0), select->columnBytes(1),
                                   select->columnBytes(2), select->columnBytes(3),
                                   select->columnBytes(4), select->columnBytes(5)});
            }
        }
        found = records.size();
        state.PauseTiming();
        records = {};
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(found);
}

constexpr LocalDateTime kTenYearsStart{2000, 1, 1};
constexpr LocalDateTime kTenYearsEnd{2009, 12, 31};
constexpr LocalDateTime kEarliestDay{100, 1, 1};
constexpr LocalDateTime kLatestDay{9999, 12, 31};

// Short searches repeat more often, for a steadier figure.
constexpr int kShortIterations = 30;

void BM_SearchTenYearsOfAMillionRecords(benchmark::State& state) {
    searchArchive(state, largeArchive(), kTenYearsStart, kTenYearsEnd);
}
BENCHMARK(BM_SearchTenYearsOfAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kShortIterations);

void BM_PlainReadOfTenYearsOfAMillionRecords(benchmark::State& state) {
    readPlainly(state, largeArchive(), kTenYearsStart, kTenYearsEnd);
}
BENCHMARK(BM_PlainReadOfTenYearsOfAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kShortIterations);

// Every record lies in the range, so this is the cost of a million result rows.
void BM_SearchNineThousandYearsOfAMillionRecords(benchmark::State& state) {
    searchArchive(state, largeArchive(), kEarliestDay, kLatestDay);
}
BENCHMARK(BM_SearchNineThousandYearsOfAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

void BM_PlainReadOfEveryRecordOfAMillion(benchmark::State& state) {
    readPlainly(state, largeArchive(), kEarliestDay, kLatestDay);
}
BENCHMARK(BM_PlainReadOfEveryRecordOfAMillion)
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

// A quarter of the records: the cost grows with the rows found, not the days.
void BM_SearchAQuarterOfAMillionRecords(benchmark::State& state) {
    searchArchive(state, largeArchive(), kQuarterStart, kQuarterEnd);
}
BENCHMARK(BM_SearchAQuarterOfAMillionRecords)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

// A child's ten years of practice: about 270 answers a day, one in ten wrong,
// to questions drawn from a pool, a pool as large as the records when every
// question is asked once.
constexpr Spread kPracticeYears{
    1'000'000, {std::chrono::year(2016), std::chrono::January, std::chrono::day(1)}, 3'653};
constexpr std::int64_t kWrongEvery = 10;
constexpr std::int64_t kSecondsFromEight = 8 * 60 * 60;
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Spreads the indices of the records over the pool and the marks, the same on every run.
std::uint64_t scrambled(std::int64_t index) {
    std::uint64_t x = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ULL;
    x ^= x >> 31;
    return x * 0xBF58476D1CE4E5B9ULL;
}

template <std::int64_t kPool>
ArchiveRecord practiceAnswer(const Spread& spread, std::int64_t index) {
    static const AnswerCipher cipher;
    // A minute apart from eight in the morning, from the first record of the day.
    const std::int64_t day = index * spread.days / spread.records;
    const std::int64_t firstOfDay = (day * spread.records + spread.days - 1) / spread.days;
    const std::int64_t secondOfDay =
        (kSecondsFromEight + (index - firstOfDay) * 60) % kSecondsPerDay;
    LocalDateTime when = dateTimeOfRecord(spread, index);
    when.hour = static_cast<int>(secondOfDay / 3600);
    when.minute = static_cast<int>(secondOfDay / 60 % 60);
    when.second = static_cast<int>(secondOfDay % 60);
    const DateTimeText stamp = formatDateTime(when);
    const std::uint64_t mixed = scrambled(index);
    // A pool as large as the records asks each question once.
    const std::int64_t question =
        kPool >= spread.records ? index : static_cast<std::int64_t>(mixed % kPool);
    const std::int64_t augend = question / 1000;
    const std::int64_t addend = question % 1000;
    const std::string expected = std::to_string(augend + addend);
    const bool wrong = (mixed >> 40) % kWrongEvery == 0;
    return {std::to_string(augend) + "＋" + std::to_string(addend),
            wrong ? std::to_string(augend + addend + 1) : expected,
            wrong ? "×" : "√",
            stamp.date,
            stamp.time,
            cipher.apply(expected)};
}

constexpr std::int64_t kCommonPool = 100'000;

const std::string& practiceArchive() {
    static const std::string path =
        makeArchive("practice.edb", kPracticeYears, practiceAnswer<kCommonPool>);
    return path;
}

const std::string& onceEachArchive() {
    static const std::string path =
        makeArchive("once-each.edb", kPracticeYears, practiceAnswer<kPracticeYears.records>);
    return path;
}

void buildNotebookOf(benchmark::State& state, const std::string& path) {
    const PracticeLog unsaved;
    std::size_t entries = 0;
    for (auto _ : state) {
        entries = buildNotebook(path, unsaved).entries.size();
    }
    state.counters["entries"] = static_cast<double>(entries);
}

void BM_NotebookOfAMillionRecords(benchmark::State& state) {
    buildNotebookOf(state, practiceArchive());
}
BENCHMARK(BM_NotebookOfAMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// Every wrong answer is to a question of its own, so every one stays in the notebook.
void BM_NotebookOfAMillionRecordsEachQuestionAskedOnce(benchmark::State& state) {
    buildNotebookOf(state, onceEachArchive());
}
BENCHMARK(BM_NotebookOfAMillionRecordsEachQuestionAskedOnce)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

void gatherStatisticsOf(benchmark::State& state, const std::string& path) {
    const PracticeLog unsaved;
    std::size_t days = 0;
    for (auto _ : state) {
        const StatisticsOutcome outcome = gatherStatistics(path, unsaved);
        if (outcome.status != StatisticsStatus::Built) {
            state.SkipWithError("the statistics were not gathered");
        }
        days = outcome.statistics.days.size();
    }
    state.counters["days"] = static_cast<double>(days);
}

// Ten years of practice from a pool of questions, before anything is drawn.
void BM_StatisticsOfAMillionRecords(benchmark::State& state) {
    gatherStatisticsOf(state, practiceArchive());
}
BENCHMARK(BM_StatisticsOfAMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// The hardest case: every record a question of its own, over a thousand years of days.
void BM_StatisticsOfAMillionRecordsEachQuestionAndDayApart(benchmark::State& state) {
    gatherStatisticsOf(state, largeArchive());
}
BENCHMARK(BM_StatisticsOfAMillionRecordsEachQuestionAndDayApart)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

// The bars, runs and axis names of the chart of 全部 over practice every
// second day for this many years: 26, or nearly every year a date can name.
void BM_DailyChartOfAllDays(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    const int today = dayNumber({2026, 3, 7});
    std::vector<DayTally> days;
    for (int day = today - years * 365; day <= today; day += 2) {
        days.push_back({day, {20, 17}});
    }
    const DaySpan span = spanOf(ChartRange::All, today, days);
    std::size_t bars = 0;
    std::size_t runs = 0;
    for (auto _ : state) {
        const DailyChart chart = dailyChart(days, span);
        bars = chart.bars.size();
        runs = chart.runs.size();
        benchmark::DoNotOptimize(chart.marks.data());
    }
    state.counters["days"] = static_cast<double>(days.size());
    state.counters["bars"] = static_cast<double>(bars);
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_DailyChartOfAllDays)->Arg(26)->Arg(1920)->Unit(benchmark::kMicrosecond);

// The large archive's records in the first layout, made once; each run
// upgrades a fresh copy.
const std::string& firstLayoutArchive() {
    static const std::string path = [] {
        const std::string made = benchmarkFolder().file("first-layout.edb");
        std::vector<ArchiveRecord> records;
        records.reserve(static_cast<std::size_t>(kLargeArchive.records));
        for (std::int64_t i = 0; i < kLargeArchive.records; ++i) {
            records.push_back(recordAt(kLargeArchive, i));
        }
        if (!testing_support::makeFirstLayoutArchive(made, records)) {
            std::abort();
        }
        return made;
    }();
    return path;
}

void BM_UpgradeAMillionRecords(benchmark::State& state) {
    const std::string copy = benchmarkFolder().file("upgraded.edb");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(firstLayoutArchive(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (upgradeArchive(copy, {}).status != UpgradeStatus::Upgraded) {
            state.SkipWithError("the archive was not upgraded");
        }
    }
    state.counters["records"] = static_cast<double>(kLargeArchive.records);
}
BENCHMARK(BM_UpgradeAMillionRecords)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace
}  // namespace xiaoxi

BENCHMARK_MAIN();
