// Throughput of question making, how long settings that allow no question
// take to give up, and how quickly a run without repeats ends.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/asked_questions.h"
#include "engine/grade_presets.h"
#include "engine/question_maker.h"
#include "fake_settings.h"

namespace xiaoxi {
namespace {

using testing::FakeSettings;

// A fixed seed gives every benchmark the same question sequence. The one `question` is reused each
// iteration; both the outcome and the answer's data pointer go to DoNotOptimize so neither the
// call nor its written answer can be dropped. The items-processed count turns the timing into
// questions per second.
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

// Both operands are pinned to single values, 2 and 3, with whole answers required, so each call
// can only search until it gives up; hence milliseconds.
void BM_GiveUpOnWholeAnswersFromTwoThirds(benchmark::State& state) {
    FakeSettings settings;
    settings.only(1, 3);
    settings.range(1, "2", "2");
    settings.range(2, "3", "3");
    settings.on = {Switch::IntegerOnly};
    makeQuestions(state, settings);
}
BENCHMARK(BM_GiveUpOnWholeAnswersFromTwoThirds)->Unit(benchmark::kMillisecond);

// Operands pinned to 1 and 5 with only positive answers allowed: the timed call measures how long
// rejection takes.
void BM_GiveUpOnPositiveAnswersFromOneMinusFive(benchmark::State& state) {
    FakeSettings settings;
    settings.only(1, 1);
    settings.range(1, "1", "1");
    settings.range(2, "5", "5");
    settings.on = {Switch::PositiveOnly};
    makeQuestions(state, settings);
}
BENCHMARK(BM_GiveUpOnPositiveAnswersFromOneMinusFive)->Unit(benchmark::kMillisecond);

// Applies every preset whose name matches, in list order; a name matching none leaves the default
// settings.
FakeSettings presetSettings(const std::string& name) {
    FakeSettings settings;
    for (const GradePreset& preset : gradePresets()) {
        if (preset.name == name) {
            settings.apply(preset);
        }
    }
    return settings;
}

// Questions without a run to keep them, so that repeats are allowed and the
// throughput is that of the answer range and the column rules.
void BM_MakeQuestionTwentyCarryingSums(benchmark::State& state) {
    FakeSettings settings = presetSettings("20以内进位加法");
    makeQuestions(state, settings);
}
BENCHMARK(BM_MakeQuestionTwentyCarryingSums);

void BM_MakeQuestionHundredSumsAndDifferencesAnswersToHundred(benchmark::State& state) {
    FakeSettings settings = presetSettings("100以内加减法");
    makeQuestions(state, settings);
}
BENCHMARK(BM_MakeQuestionHundredSumsAndDifferencesAnswersToHundred);

// Sums of 1 to 9 and 1 to 9 up to 10: exactly 45 questions.
FakeSettings fortyFiveSums() {
    FakeSettings settings;
    settings.only(1, 0);
    // Pairs from 1 to 9 summing to at most 10 number 9 + 8 + … + 1 = 45, which is the count the
    // two no-repeat benchmarks rely on.
    settings.rules.answerMaximumText = "10";
    settings.rules.noRepeats = true;
    return settings;
}

// A run of `before` questions is made untimed; the next question is timed.
void timeQuestionAfter(benchmark::State& state, int before, MakeOutcome expected) {
    // The settings are built once; only the asked set changes between iterations.
    const FakeSettings settings = fortyFiveSums();
    RandomGenerator random(20261213);
    QuestionMaker maker(settings, random);
    AskedQuestions asked;
    Question question;
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing first means each timed call sees exactly `before` asked questions, not those of
        // earlier iterations too.
        asked.clear();
        for (int i = 0; i < before; ++i) {
            maker.makeQuestion(question, true, asked);
        }
        state.ResumeTiming();
        // Any unexpected outcome, including an earlier untimed call having failed, shows here; the
        // loop ends at once after the error.
        if (maker.makeQuestion(question, true, asked) != expected) {
            state.SkipWithError("unexpected outcome");
            break;
        }
    }
}

void BM_NoRepeatsLastOfFortyFive(benchmark::State& state) {
    // With 44 of the 45 asked, one question remains and must still be made.
    timeQuestionAfter(state, 44, MakeOutcome::Made);
}
BENCHMARK(BM_NoRepeatsLastOfFortyFive)->Unit(benchmark::kMicrosecond);

void BM_NoRepeatsEndAfterFortyFive(benchmark::State& state) {
    // After all 45, the next call must report that every question was asked.
    timeQuestionAfter(state, 45, MakeOutcome::AllQuestionsAsked);
}
BENCHMARK(BM_NoRepeatsEndAfterFortyFive)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace xiaoxi
