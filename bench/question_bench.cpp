// Throughput of question making, and how long settings that allow no question
// take to give up.
#include <benchmark/benchmark.h>

#include "engine/question_maker.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

void makeQuestions(benchmark::State& state, FakeSettings& settings) {
    RandomGenerator random(20261213);
    QuestionMaker maker(settings, random);
    Question question;
    for (auto _ : state) {
        benchmark::DoNotOptimize(maker.makeQuestion(question, true));
        benchmark::DoNotOptimize(question.heldAnswer.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MakeQuestionDefaultSettings(benchmark::State& state) {
    FakeSettings settings;
    makeQuestions(state, settings);
}
BENCHMARK(BM_MakeQuestionDefaultSettings);

void BM_MakeQuestionMixedBracketsDecimalsBothSwitches(benchmark::State& state) {
    FakeSettings settings;
    settings.on = {Switch::MixedMode, Switch::PositiveOnly, Switch::IntegerOnly};
    settings.percent = 100;
    settings.range(1, "0.5", "9.5");
    settings.range(2, "1", "9.5");
    settings.range(3, "0.5", "9");
    makeQuestions(state, settings);
}
BENCHMARK(BM_MakeQuestionMixedBracketsDecimalsBothSwitches);

void BM_GiveUpOnWholeAnswersFromTwoThirds(benchmark::State& state) {
    FakeSettings settings;
    settings.only(1, 3);
    settings.range(1, "2", "2");
    settings.range(2, "3", "3");
    settings.on = {Switch::IntegerOnly};
    makeQuestions(state, settings);
}
BENCHMARK(BM_GiveUpOnWholeAnswersFromTwoThirds)->Unit(benchmark::kMillisecond);

void BM_GiveUpOnPositiveAnswersFromOneMinusFive(benchmark::State& state) {
    FakeSettings settings;
    settings.only(1, 1);
    settings.range(1, "1", "1");
    settings.range(2, "5", "5");
    settings.on = {Switch::PositiveOnly};
    makeQuestions(state, settings);
}
BENCHMARK(BM_GiveUpOnPositiveAnswersFromOneMinusFive)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace xiaoxi
