// The grids' costs: logging one answer into the practice grid (model and view)
// as the log grows, and filling a result grid with what a search found.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>
#include <vector>

#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"

namespace xiaoxi {
namespace {

void BM_AppendRow(benchmark::State& state) {
    LogGridView grid(nullptr);
    grid.showHeader();
    grid.resize(900, 415);
    grid.show();
    const LocalDateTime when{2026, 12, 13, 9, 5, 3};
    for (int64_t i = 0; i < state.range(0); ++i) {
        grid.model().appendRow("7×8", "56", "√", "\x12\x34", when);
    }
    for (auto _ : state) {
        grid.model().appendRow("7×8", "56", "×", "\x12\x34", when);
        grid.setCurrentCell(1, Column::TypedAnswer);
    }
    state.counters["rows"] = static_cast<double>(grid.model().log().dataRowCount());
}
BENCHMARK(BM_AppendRow)->Arg(1)->Arg(10000)->Arg(200000)->Unit(benchmark::kMicrosecond);

std::vector<LogRow> foundRows(int64_t count) {
    std::vector<LogRow> rows(static_cast<std::size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        LogRow& row = rows[static_cast<std::size_t>(i)];
        row[Column::SeqNo] = std::to_string(count - i);
        row[Column::Question] = std::to_string(i) + "＋1";
        row[Column::EqualsSign] = "＝";
        row[Column::TypedAnswer] = std::to_string(i + 1);
        row[Column::Mark] = "√";
        row[Column::Date] = "2013年5月7日";
        row[Column::Record] = "\x12\x34";
    }
    return rows;
}

// The rows are made outside the timing: the search that finds them is measured on its own.
void BM_FillResultGrid(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<LogRow> rows = foundRows(state.range(0));
        LogGridView grid(nullptr);
        grid.showHeader();
        grid.resize(900, 415);
        grid.show();
        state.ResumeTiming();
        grid.model().assign(std::move(rows));
        grid.setCurrentCell(1, Column::TypedAnswer);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FillResultGrid)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace xiaoxi

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
