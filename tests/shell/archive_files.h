// Archives in a test's program folder, made and read with the program's own
// archive code, and archives that cannot be opened for the ways that can happen.
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "../archive/archive_test_support.h"
#include "archive/archive_schema.h"
#include "archive/archive_store.h"

namespace xiaoxi::testing {

inline QString archivePath(const QTemporaryDir& folder) {
    return folder.filePath(QStringLiteral("保存题库.edb"));
}

// An archive holding these records, numbered from 1 in this order.
inline bool makeArchive(const QString& path, const std::vector<ArchiveRecord>& records = {}) {
    if (createEmptyArchive(path.toStdString()) != CreateArchiveResult::Created) {
        return false;
    }
    std::optional<ArchiveStore> store = ArchiveStore::open(path.toStdString());
    if (!store) {
        return false;
    }
    for (const ArchiveRecord& record : records) {
        if (!store->addRecord(record)) {
            return false;
        }
    }
    return true;
}

// Every record in order; empty when the archive cannot be opened or read.
inline std::optional<std::vector<ArchiveRecord>> readArchive(const QString& path) {
    return testing_support::readAllRecords(path.toStdString());
}

// How many records the archive holds; -1 when it cannot be opened or read.
inline int recordsIn(const QString& path) {
    const std::optional<std::vector<ArchiveRecord>> records = readArchive(path);
    return records ? static_cast<int>(records->size()) : -1;
}

// An archive that opens but refuses to lose records, as a failing disk would
// refuse the deletion of a clear.
inline bool refuseDeletions(const QString& path) {
    std::optional<ArchiveStore> store = ArchiveStore::open(path.toStdString());
    return store && sqlite3_exec(store->database(),
                                 "CREATE TRIGGER keep BEFORE DELETE ON \"存档\" "
                                 "BEGIN SELECT RAISE(ABORT, 'kept'); END",
                                 nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The ways the program can fail to open its archive.
enum class ArchiveTrouble { Missing, InUse, NotAnArchive };

// Keeps the archive unusable for as long as it lives; an archive in use stays
// open here, which locks the program out.
class UnusableArchive {
public:
    UnusableArchive(const QString& path, ArchiveTrouble trouble) {
        switch (trouble) {
            case ArchiveTrouble::Missing:
                arranged_ = !QFile::exists(path);
                break;
            case ArchiveTrouble::InUse:
                if (makeArchive(path)) {
                    holder_ = ArchiveStore::open(path.toStdString());
                }
                arranged_ = holder_.has_value();
                break;
            case ArchiveTrouble::NotAnArchive: {
                QFile file(path);
                arranged_ = file.open(QIODevice::WriteOnly) && file.write("题目,答案,批改\n") > 0;
                break;
            }
        }
    }

    bool arranged() const { return arranged_; }

private:
    std::optional<ArchiveStore> holder_;
    bool arranged_ = false;
};

}  // namespace xiaoxi::testing
