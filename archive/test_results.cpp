#include "archive/test_results.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "archive/archive_store.h"

namespace xiaoxi {

namespace {

// The start as stored: "YYYY-MM-DD HH:MM:SS", which sorts in the order of time.
constexpr char kStartFormat[] = "%04d-%02d-%02d %02d:%02d:%02d";
constexpr char kStartReading[] = "%d-%d-%d %d:%d:%d";
constexpr int kStartParts = 6;

std::string startText(const LocalDateTime& when) {
    std::array<char, 32> text{};
    const int written = std::snprintf(text.data(), text.size(), kStartFormat, when.year, when.month,
                                      when.day, when.hour, when.minute, when.second);
    // Numbers far outside the calendar would not fit; what fits is kept.
    const int kept = std::clamp(written, 0, static_cast<int>(text.size()) - 1);
    return {text.data(), static_cast<std::size_t>(kept)};
}

LocalDateTime startOf(const std::string& text) {
    LocalDateTime when;
    if (std::sscanf(text.c_str(), kStartReading, &when.year, &when.month, &when.day, &when.hour,
                    &when.minute, &when.second) != kStartParts) {
        return {};
    }
    return when;
}

// The columns every statement of results reads, in their order.
TestResult resultOf(sqlite::Statement& row) {
    return {startOf(row.columnBytes(0)),
            row.columnBytes(1),
            static_cast<int>(row.columnInteger(2)),
            static_cast<int>(row.columnInteger(3)),
            static_cast<int>(row.columnInteger(4)),
            static_cast<TestEnding>(row.columnInteger(5))};
}

// The best earlier result of the settings; an empty optional inside when there is none.
std::optional<std::optional<TestResult>> readBest(sqlite3* database, const std::string& settings) {
    std::optional<sqlite::Statement> best =
        sqlite::Statement::prepare(database, archive_schema::bestTestResultOfSettings);
    if (!best || !best->bindText(1, settings)) {
        return std::nullopt;
    }
    switch (best->step()) {
        case sqlite::Step::Row:
            return std::optional<TestResult>(resultOf(*best));
        case sqlite::Step::Done:
            return std::optional<TestResult>();
        case sqlite::Step::Failed:
            break;
    }
    return std::nullopt;
}

bool insert(sqlite3* database, const TestResult& result) {
    std::optional<sqlite::Statement> insert =
        sqlite::Statement::prepare(database, archive_schema::insertTestResult);
    return insert && insert->bindText(1, startText(result.start)) &&
           insert->bindText(2, result.settings) && insert->bindInteger(3, result.questions) &&
           insert->bindInteger(4, result.right) && insert->bindInteger(5, result.seconds) &&
           insert->bindInteger(6, static_cast<int>(result.ending)) && insert->run();
}

// Saves the result in one transaction; the best earlier result of its
// settings, or none with the cause set when anything failed.
std::optional<std::optional<TestResult>> writeResult(sqlite3* database, const TestResult& result,
                                                     std::string& cause) {
    const auto fail = [database, &cause](std::string_view step) {
        cause = sqlite::describeFailure(database, step);
        return std::nullopt;
    };
    sqlite::Transaction transaction(database);
    if (!transaction.begun()) {
        return fail("begin transaction");
    }
    std::optional<std::optional<TestResult>> previousBest = readBest(database, result.settings);
    if (!previousBest) {
        return fail("read best result");
    }
    if (!insert(database, result)) {
        return fail("insert result");
    }
    if (!transaction.commit()) {
        return fail("commit");
    }
    return previousBest;
}

}  // namespace

bool readAllTestResults(sqlite3* database, std::vector<TestResult>& results) {
    std::optional<sqlite::Statement> select =
        sqlite::Statement::prepare(database, archive_schema::allTestResults);
    if (!select) {
        return false;
    }
    sqlite::Step step;
    while ((step = select->step()) == sqlite::Step::Row) {
        results.push_back(resultOf(*select));
    }
    return step == sqlite::Step::Done;
}

bool beats(const TestResult& result, const TestResult& other) {
    if (result.ending == TestEnding::Stopped) {
        return false;
    }
    if (other.ending == TestEnding::Stopped) {
        return true;
    }
    return result.right > other.right ||
           (result.right == other.right && result.seconds < other.seconds);
}

std::optional<TestResult> bestResult(const std::vector<TestResult>& results) {
    std::optional<TestResult> best;
    for (const TestResult& result : results) {
        // Replaced by equals too, so that of equals the last in the list stays.
        if (result.ending != TestEnding::Stopped && (!best || !beats(*best, result))) {
            best = result;
        }
    }
    return best;
}

TestSaveOutcome saveTestResult(const std::string& archivePath, const TestResult& result) {
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {TestResultStatus::OpenFailed, false, std::nullopt, describeOpenFailure(cause)};
    }
    std::optional<std::optional<TestResult>> previousBest =
        writeResult(store->database(), result, cause);
    if (!previousBest) {
        // A fresh open plays back what a write that failed part way left in
        // the journal, as a failed save of the log does.
        store->close();
        openArchive(archivePath);
        return {TestResultStatus::Failed, false, std::nullopt, std::move(cause)};
    }
    // Nothing right is no record to cheer, even as the first result.
    const bool newRecord = result.ending != TestEnding::Stopped && result.right > 0 &&
                           (!*previousBest || beats(result, **previousBest));
    return {TestResultStatus::Done, newRecord, std::move(*previousBest), {}};
}

TestReadOutcome readTestResults(const std::string& archivePath, std::string_view settings) {
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {TestResultStatus::OpenFailed, {}, describeOpenFailure(cause)};
    }
    std::optional<sqlite::Statement> select = sqlite::Statement::prepare(
        store->database(), archive_schema::testResultsOfSettingsLatestFirst);
    if (!select || !select->bindText(1, settings)) {
        return {TestResultStatus::Failed,
                {},
                sqlite::describeFailure(store->database(), "prepare reading")};
    }
    TestReadOutcome outcome{TestResultStatus::Done, {}, {}};
    sqlite::Step step;
    while ((step = select->step()) == sqlite::Step::Row) {
        outcome.results.push_back(resultOf(*select));
    }
    if (step != sqlite::Step::Done) {
        return {TestResultStatus::Failed,
                {},
                sqlite::describeFailure(store->database(), "read results")};
    }
    return outcome;
}

}  // namespace xiaoxi
