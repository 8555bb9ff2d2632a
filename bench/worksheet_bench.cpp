// A worksheet as a teacher makes one: the questions made from the settings,
// set out with their answer key and written as a PDF file with its fonts;
// a kept sheet saved again; and a grade preset's sheet longer than the
// questions it has, made as the window makes it whenever the count changes.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <functional>

#include "engine/grade_presets.h"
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
        WorksheetMaking made = makeWorksheet(settings, random, questions);
        const WorksheetDocument document(std::move(made.sheet),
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

// Saving a kept sheet once more: the painting and the file alone.
void BM_WorksheetPdfKeptSheet(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    RandomGenerator random(20261213);
    const WorksheetDocument document(
        makeWorksheet(FakeSettings(), random, static_cast<int>(state.range(0))).sheet,
        {QStringLiteral("口算练习"), 3, true});
    for (auto _ : state) {
        if (!writeWorksheetPdf(document, path)) {
            state.SkipWithError("the PDF file was not written");
            return;
        }
    }
}
BENCHMARK(BM_WorksheetPdfKeptSheet)->Arg(200)->Unit(benchmark::kMillisecond);

// 10以内加减法 has fewer questions than 200, none twice: the sheet ends when
// they are used up.
void BM_UsedUpPresetSheet(benchmark::State& state) {
    FakeSettings settings;
    settings.apply(gradePresets().front());
    RandomGenerator random(20261213);
    std::size_t made = 0;
    for (auto _ : state) {
        const WorksheetMaking making = makeWorksheet(settings, random, 200);
        if (!making.usedUp) {
            state.SkipWithError("the preset's questions were not used up");
            return;
        }
        made = making.sheet.items.size();
    }
    state.counters["questions"] = static_cast<double>(made);
}
BENCHMARK(BM_UsedUpPresetSheet)->Unit(benchmark::kMillisecond);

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
