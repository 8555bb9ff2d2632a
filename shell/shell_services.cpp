#include "shell/shell_services.h"

#include <QDateTime>

#include "build_settings.h"

namespace xiaoxi {

LocalDateTime readLocalClock() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

VersionCheckOutcome checkBuiltInVersionPage(VersionCheckActions& actions) {
    return checkForNewVersion(build::versionPageUrl, build::downloadPageUrl, actions);
}

}  // namespace xiaoxi
