// What the main window needs from outside itself, gathered so that tests can
// replace each part: message boxes, the desktop, the clocks, the start-up
// version check and the files the program keeps.
#pragma once

#include <QString>

#include <chrono>
#include <functional>

#include "archive/date_text.h"
#include "update/version_check.h"

namespace xiaoxi {

class Desktop;
class Prompts;

// The local date and time, read once per logged answer.
using Clock = std::function<LocalDateTime()>;

// A clock that only moves forward, for the time a timed test takes.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// The start-up version check with the program's own addresses.
using VersionCheck = std::function<VersionCheckOutcome(VersionCheckActions&)>;

LocalDateTime readLocalClock();
VersionCheckOutcome checkBuiltInVersionPage(VersionCheckActions& actions);

struct ShellServices {
    Prompts& prompts;
    Desktop& desktop;
    Clock clock = readLocalClock;
    SteadyClock steadyClock = [] { return std::chrono::steady_clock::now(); };
    VersionCheck versionCheck = checkBuiltInVersionPage;
    // The archive file and the help file.
    QString archivePath;
    QString helpPath;
};

}  // namespace xiaoxi
