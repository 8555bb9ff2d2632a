// The window's settings as named texts, for keeping them in the archive from
// one start to the next: the ranges, the operators, the decimals, the switches,
// the share of brackets and the finer rules of 出题设置.
#pragma once

#include "archive/stored_settings.h"
#include "engine/grade_presets.h"
#include "shell/settings_reader.h"

namespace xiaoxi {

class SettingsMemory {
public:
    SettingsMemory(const SettingsReader::Controls& controls, SettingsReader& reader)
        : controls_(controls), reader_(reader) {}

    SettingValues capture() const;

    // Puts back what values name; a control whose name is missing or whose
    // value cannot be read keeps what it shows, so an archive from before,
    // which stored nothing, leaves the designed defaults.
    void restore(const SettingValues& values);

    // Fills the designed controls and the finer rules as the preset says,
    // leaving the switches it does not name (显示正确答案, 批改错题) alone.
    void applyPreset(const GradePreset& preset);

private:
    SettingValues valuesOf(const GradePreset& preset) const;

    SettingsReader::Controls controls_;
    SettingsReader& reader_;
};

}  // namespace xiaoxi
