// Stand-ins for what the window needs from outside: a desktop that records
// what it was asked to open, and a version check that finds the current version.
#pragma once

#include <QList>
#include <QUrl>

#include "recording_prompts.h"
#include "shell/desktop.h"
#include "shell/shell_services.h"

namespace xiaoxi::testing {

struct RecordingDesktop : Desktop {
    void open(const QUrl& url) override { opened.append(url); }
    QList<QUrl> opened;
};

inline VersionCheckOutcome currentVersion(VersionCheckActions&) {
    return {VersionCheckResult::Current, false};
}

// The archive and the help file lie in programFolder, as in the portable program folder.
inline ShellServices quietServices(RecordingPrompts& prompts, RecordingDesktop& desktop,
                                   const QString& programFolder = {}) {
    return ShellServices{.prompts = prompts,
                         .desktop = desktop,
                         .versionCheck = currentVersion,
                         .archivePath = programFolder + QStringLiteral("/保存题库.edb"),
                         .helpPath = programFolder + QStringLiteral("/帮助.txt")};
}

}  // namespace xiaoxi::testing
