// Access to the archive file. Opening never creates the file and locks every
// other opener out, in this process or any other, until the store is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_schema.h"
#include "archive/sqlite_handles.h"

namespace xiaoxi {

struct ArchiveRecord {
    std::string question;
    std::string answer;
    std::string mark;
    std::string date;
    std::string time;
    std::string record;  // bytes, zero bytes included

    const std::string& operator[](Field field) const;
    bool operator==(const ArchiveRecord&) const = default;
};

// Told how far an upgrade has come: done of total steps, total the same
// throughout one upgrade. The first call, (0, total), comes before anything is
// written, the last, (total, total), just before the commit. Returning false
// cancels the upgrade, which is then rolled back.
using UpgradeProgress = std::function<bool(int done, int total)>;

class ArchiveStore {
public:
    // Empty when the file is missing, cannot be written, is in use, or is not
    // this program's archive; such a file is left exactly as it was. Then
    // cause, when given, receives which of them it was, for the log.
    //
    // An archive of an older layout is upgraded in place to the newest, in
    // one transaction, before the open succeeds; progress, when given, is told
    // how far the upgrade has come and is called only while one runs. An
    // upgrade that fails or is cancelled leaves the file exactly as it was,
    // and the open fails with the cause. The shell runs the upgrade once at
    // start-up with progress through upgradeArchive (layout_upgrade.h), so
    // that its other opens find the archive upgraded already.
    static std::optional<ArchiveStore> open(const std::string& path, std::string* cause = nullptr,
                                            const UpgradeProgress& progress = {});

    bool isOpen() const { return database_ != nullptr; }
    // Releases the file and its lock; the destructor does the same.
    void close() { database_.reset(); }

    // Records are numbered from 1 in the order they were added.
    std::optional<std::int64_t> recordCount();
    std::optional<ArchiveRecord> readRecord(std::int64_t number);
    std::optional<std::string> readField(std::int64_t number, int fieldNumber);
    std::optional<std::string> readField(std::int64_t number, std::string_view fieldName);
    bool addRecord(const ArchiveRecord& record);
    // The only change the system makes to a saved record.
    bool modifyAnswerAndMark(std::int64_t number, std::string_view answer, std::string_view mark);
    // On failure cause, when given, receives the step that failed and SQLite's message.
    bool clearRecords(std::string* cause = nullptr);

    // For the operations that work through their own statements.
    sqlite3* database() const { return database_.get(); }

private:
    explicit ArchiveStore(sqlite::DatabaseHandle database) : database_(std::move(database)) {}

    sqlite::DatabaseHandle database_;
};

inline std::optional<ArchiveStore> openArchive(const std::string& path,
                                               std::string* cause = nullptr) {
    return ArchiveStore::open(path, cause);
}

// The cause an operation that needed the archive gives when it did not open.
std::string describeOpenFailure(std::string_view why);

// Binds the six fields in their order to the parameters ?1 to ?6 and the day
// number of the date to ?7, as archive_schema::insertRecord takes them.
bool bindRecord(sqlite::Statement& statement, const ArchiveRecord& record);

}  // namespace xiaoxi
