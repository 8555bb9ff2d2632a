// At start-up, an archive of an older layout is upgraded in place, showing a
// progress dialog while it runs (a large archive takes a few seconds).
#pragma once

#include <QString>

class QWidget;

namespace xiaoxi {

// Nothing is shown for an archive in the newest layout; a failed or cancelled
// upgrade leaves the file as it was and is logged. True when the archive is
// there and in the newest layout, so that reading it changes nothing the
// user declined.
bool upgradeArchiveAtStart(QWidget* parent, const QString& archivePath);

}  // namespace xiaoxi
