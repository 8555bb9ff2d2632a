// At start-up, an archive of the first layout is upgraded in place, showing a
// progress dialog while it runs (a large archive takes a few seconds).
#pragma once

#include <QString>

class QWidget;

namespace xiaoxi {

// Nothing is shown for an archive in the newest layout; a failed or cancelled
// upgrade leaves the file as it was and is logged, and each later operation
// tells the user as for any archive that does not open.
void upgradeArchiveAtStart(QWidget* parent, const QString& archivePath);

}  // namespace xiaoxi
