// The cost of logging one answer into the practice grid (model and view) as
// the log grows.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "shell/log_grid_view.h"
#include "shell/practice_log_model.h"

namespace xiaoxi {
namespace {

void BM_AppendRow(benchmark::State& state) {
    // The view is given a header, a size and a visible window, so each append also pays for a
    // shown view.
    LogGridView grid(nullptr);
    grid.showHeader();
    grid.resize(900, 415);
    grid.show();
    const LocalDateTime when{2026, 12, 13, 9, 5, 3};
    // These rows are added before timing, so the argument sets the log's starting length: 1, 10000
    // or 200000.
    for (int64_t i = 0; i < state.range(0); ++i) {
        grid.model().appendRow("7×8", "56", "√", "\x12\x34", when);
    }
    // Each iteration adds one more row, so the log grows while timing. The counter reports the
    // final count.
    for (auto _ : state) {
        grid.model().appendRow("7×8", "56", "×", "\x12\x34", when);
        grid.setCurrentCell(1, Column::TypedAnswer);
    }
    state.counters["rows"] = static_cast<double>(grid.model().log().dataRowCount());
}
BENCHMARK(BM_AppendRow)->Arg(1)->Arg(10000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace xiaoxi

int main(int argc, char** argv) {
    // Set before QApplication is built, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
