// The results of timed tests (口算测验), kept in the archive beside the records,
// and the rule that tells a new best result.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/date_text.h"
#include "archive/sqlite_handles.h"

namespace xiaoxi {

// How a test ended; the codes are stored.
enum class TestEnding { AllAnswered = 0, TimeUp = 1, Stopped = 2 };

struct TestResult {
    LocalDateTime start;
    // The settings in words, as the shell describes them. Results are compared
    // only with results of the same text, byte for byte, so it names
    // everything that makes two tests alike: the number of questions, the time
    // limit, the ranges, operators and decimals.
    std::string settings;
    // The questions answered, the right answers among them (at most as many),
    // and the whole seconds the test took.
    int questions = 0;
    int right = 0;
    int seconds = 0;
    TestEnding ending = TestEnding::AllAnswered;

    bool operator==(const TestResult&) const = default;
};

// Whether result beats other: more right answers, or as many in fewer
// seconds. A test that was stopped beats nothing and is beaten by every test
// that was not, since stopping early would otherwise save time.
bool beats(const TestResult& result, const TestResult& other);

enum class TestResultStatus {
    Done,
    OpenFailed,  // missing, in use or not an archive; nothing was read or written
    Failed,      // rolled back; the archive is as it was
};

struct TestSaveOutcome {
    TestResultStatus status = TestResultStatus::OpenFailed;
    // Once saved: whether the result, with at least one right answer, beats
    // every earlier result of the same settings (so also when it is the first
    // that was not stopped), which the shell tells as "新纪录！", and the best
    // of those earlier results.
    bool newRecord = false;
    std::optional<TestResult> previousBest;
    // Unless done: the step that failed and why, for the log.
    std::string cause;
};

// Saves the result in one transaction. A result whose numbers are not
// 0 <= right <= questions and 0 <= seconds is refused as failed.
TestSaveOutcome saveTestResult(const std::string& archivePath, const TestResult& result);

struct TestReadOutcome {
    TestResultStatus status = TestResultStatus::OpenFailed;
    // Every result of the settings, the latest saved first.
    std::vector<TestResult> results;
    std::string cause;
};

TestReadOutcome readTestResults(const std::string& archivePath, std::string_view settings);

// Every result of an open archive, the earliest saved first, appended to
// results; false when reading failed, and then SQLite's message on the
// connection says why.
bool readAllTestResults(sqlite3* database, std::vector<TestResult>& results);

// The best of results by beats; of equals the last in the list, which in the
// order readTestResults gives is the earliest. None when every test was stopped.
std::optional<TestResult> bestResult(const std::vector<TestResult>& results);

}  // namespace xiaoxi
