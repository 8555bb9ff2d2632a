/*
 * Reads and replaces the name–value settings stored in the archive, opening the archive anew on
 * each call. Reading collects every row into a map. Storing deletes all rows and inserts each pair
 * inside one Transaction, which rolls back on any early return. Each failure's cause comes from
 * describeFailure, taken straight after the failing step.
 */
#include "archive/stored_settings.h"

#include <optional>
#include <string_view>
#include <utility>

#include "archive/archive_store.h"

namespace xiaoxi {

namespace {

// Must run before any other call on the connection, which would replace SQLite's message.
StoredSettingsOutcome failure(sqlite3* database, std::string_view step) {
    return {StoredSettingsStatus::Failed, {}, sqlite::describeFailure(database, step)};
}

StoredSettingsOutcome replaceAll(sqlite3* database, const SettingValues& values) {
    // If any step below returns early, the Transaction's destructor rolls back, so the old
    // settings stay.
    sqlite::Transaction transaction(database);
    if (!transaction.begun()) {
        return failure(database, "begin transaction");
    }
    if (!sqlite::execute(database, archive_schema::deleteSettings)) {
        return failure(database, "delete settings");
    }
    std::optional<sqlite::Statement> insert =
        sqlite::Statement::prepare(database, archive_schema::insertSetting);
    if (!insert) {
        return failure(database, "prepare insert");
    }
    for (const auto& [name, value] : values) {
        // The reset lets the one prepared insert run once per pair with fresh bindings.
        insert->reset();
        if (!insert->bindText(1, name) || !insert->bindText(2, value) || !insert->run()) {
            return failure(database, "insert setting");
        }
    }
    if (!transaction.commit()) {
        return failure(database, "commit");
    }
    // With empty values the delete still commits, which leaves no stored settings.
    return {StoredSettingsStatus::Done, {}, {}};
}

}  // namespace

StoredSettingsOutcome readStoredSettings(const std::string& archivePath) {
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {StoredSettingsStatus::OpenFailed, {}, describeOpenFailure(cause)};
    }
    std::optional<sqlite::Statement> select =
        sqlite::Statement::prepare(store->database(), archive_schema::readSettings);
    if (!select) {
        return failure(store->database(), "prepare reading");
    }
    StoredSettingsOutcome outcome{StoredSettingsStatus::Done, {}, {}};
    sqlite::Step step;
    while ((step = select->step()) == sqlite::Step::Row) {
        // emplace keeps the first value if a name repeats.
        outcome.values.emplace(select->columnBytes(0), select->columnBytes(1));
    }
    // The loop ends on Done or Failed. On Failed, the values read so far are dropped.
    if (step != sqlite::Step::Done) {
        return failure(store->database(), "read settings");
    }
    return outcome;
}

StoredSettingsOutcome storeSettings(const std::string& archivePath, const SettingValues& values) {
    std::string cause;
    std::optional<ArchiveStore> store = openArchive(archivePath, &cause);
    if (!store) {
        return {StoredSettingsStatus::OpenFailed, {}, describeOpenFailure(cause)};
    }
    StoredSettingsOutcome outcome = replaceAll(store->database(), values);
    if (outcome.status != StoredSettingsStatus::Done) {
        // A fresh open plays back what a write that failed part way left in
        // the journal, as a failed save of the log does.
        store->close();
        openArchive(archivePath);
    }
    return outcome;
}

}  // namespace xiaoxi
