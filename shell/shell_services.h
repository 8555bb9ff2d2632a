// What the main window needs from outside itself, gathered so that tests can
// replace each part: message boxes, the desktop, the clock, the start-up
// version check and the folder the program lives in.
#pragma once

#include <QString>

#include <functional>

#include "archive/date_text.h"
#include "update/version_check.h"

namespace xiaoxi {

class Desktop;
class Prompts;

// The local date and time, read once per logged answer.
using Clock = std::function<LocalDateTime()>;

// The start-up version check with the program's own addresses.
using VersionCheck = std::function<VersionCheckOutcome(VersionCheckActions&)>;

LocalDateTime readLocalClock();
VersionCheckOutcome checkBuiltInVersionPage(VersionCheckActions& actions);

struct ShellServices {
    Prompts& prompts;
    Desktop& desktop;
    Clock clock = readLocalClock;
    VersionCheck versionCheck = checkBuiltInVersionPage;
    // The archive file and the help file.
    QString archivePath;
    QString helpPath;
};

}  // namespace xiaoxi
