// The settings the window remembers in the archive, the learner's own file:
// a text value per name, written whole and read back whole.
#pragma once

#include <map>
#include <string>

namespace xiaoxi {

using SettingValues = std::map<std::string, std::string>;

enum class StoredSettingsStatus {
    Done,
    OpenFailed,  // missing, in use or not an archive; nothing was read or written
    Failed,      // could not be read, or the write was rolled back
};

struct StoredSettingsOutcome {
    StoredSettingsStatus status = StoredSettingsStatus::OpenFailed;
    // Once read: every stored name with its value; none when nothing was ever stored.
    SettingValues values;
    // Unless done: the step that failed and why, for the log.
    std::string cause;
};

StoredSettingsOutcome readStoredSettings(const std::string& archivePath);

// Replaces every stored setting with values, in one transaction.
StoredSettingsOutcome storeSettings(const std::string& archivePath, const SettingValues& values);

}  // namespace xiaoxi
