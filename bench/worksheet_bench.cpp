// A worksheet as a teacher makes one: the questions made from the settings,
// set out with their answer key and written as a PDF file with its fonts.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <functional>

#include "engine/worksheet.h"
#include "fake_settings.h"
#include "shell/worksheet_document.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

void writeWorksheets(benchmark::State& state, const FakeSettings& settings, int columns) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    RandomGenerator random(20261213);
    const int questions = static_cast<int>(state.range(0));
    for (auto _ : state) {
        WorksheetMaking made = makeWorksheetItems(settings, random, questions);
        const WorksheetDocument document(std::move(made.items),
                                         {QStringLiteral("口算练习"), columns, true});
        if (!writeWorksheetPdf(document, path)) {
            state.SkipWithError("the PDF file was not written");
            return;
        }
    }
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}

void BM_WorksheetPdfUsualSettings(benchmark::State& state) {
    writeWorksheets(state, FakeSettings(), 3);
}
BENCHMARK(BM_WorksheetPdfUsualSettings)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_WorksheetPdfMixedWithBlanks(benchmark::State& state) {
    FakeSettings settings;
    settings.on = {Switch::MixedMode, Switch::FillInBlank};
    settings.percent = 50;
    settings.range(2, "-20", "20");
    writeWorksheets(state, settings, 4);
}
BENCHMARK(BM_WorksheetPdfMixedWithBlanks)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace xiaoxi

int main(int argc, char** argv) {
    // Fonts and PDF writing need a GUI application, not a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
