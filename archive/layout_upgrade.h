// Upgrading an archive of an older layout to the newest, in place and in one
// transaction: every record keeps its bytes and its number; a record of the
// first layout gains the day number of its date; the tables and indexes the
// later layouts add are made.
#pragma once

#include <sqlite3.h>

#include <string>

#include "archive/archive_store.h"

namespace xiaoxi {

enum class UpgradeStatus {
    Current,    // the archive is in the newest layout already; progress was never called
    Upgraded,   // it was of an older layout and is now in the newest
    Cancelled,  // progress returned false; the file is as it was
    Failed,     // it did not open or the upgrade failed; the file is as it was
};

struct UpgradeOutcome {
    UpgradeStatus status = UpgradeStatus::Failed;
    // Unless current or upgraded: why, for the log, as other operations name
    // a failed open.
    std::string cause;
};

// For the shell's start-up: opens the archive, upgrading it with progress
// when it is of an older layout, and closes it again. progress is called
// only when an upgrade runs, first with (0, total) before anything is
// written, so the shell can show a QProgressDialog from that first call, set
// its maximum to total and its value to done, and return false once it was
// cancelled. An upgrade of a million records takes a few seconds.
UpgradeOutcome upgradeArchive(const std::string& archivePath, const UpgradeProgress& progress);

enum class LayoutUpgrade { Upgraded, Cancelled, Failed };

// For ArchiveStore::open: upgrades an open database that checkArchive found of
// an older layout (found says which), reporting to progress when it is given.
// Unless upgraded, nothing is committed; after a failure cause names the step
// and SQLite's message.
LayoutUpgrade upgradeLayout(sqlite3* database, ArchiveCheck found, const UpgradeProgress& progress,
                            std::string& cause);

}  // namespace xiaoxi
