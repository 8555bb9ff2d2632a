/*
 * Upgrades the archive at start-up, handing upgradeArchive a progress callback. The callback
 * creates a modal progress dialog the first time it is called, so no dialog appears unless
 * progress is reported. The callback's return value tells the upgrade whether to go on.
 */
#include "shell/archive_upgrade.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

#include "archive/layout_upgrade.h"
#include "shell/log_categories.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

bool upgradeArchiveAtStart(QWidget* parent, const QString& archivePath) {
    // A missing archive gives false without calling upgradeArchive at all.
    if (!QFileInfo::exists(archivePath)) {
        return false;
    }
    std::unique_ptr<QProgressDialog> dialog;
    const UpgradeOutcome outcome =
        upgradeArchive(archivePath.toStdString(), [&dialog, parent](int done, int total) {
            if (!dialog) {
                // The dialog's range is fixed from the total of the first callback.
                dialog = std::make_unique<QProgressDialog>(texts::upgradingArchive,
                                                           texts::cancelButton, 0, total, parent);
                dialog->setWindowTitle(texts::windowTitle);
                dialog->setWindowModality(Qt::ApplicationModal);
                dialog->setMinimumDuration(0);
                // Reaching its end must not forget a cancel that came with the last step.
                dialog->setAutoReset(false);
            }
            dialog->setValue(done);
            // Lets the dialog repaint and receive a Cancel click while the upgrade runs on this
            // thread.
            QCoreApplication::processEvents();
            // Returning false asks the upgrade to stop.
            return !dialog->wasCanceled();
        });
    // Any other status counts as success; the dialog closes when the unique_ptr goes out of scope.
    if (outcome.status == UpgradeStatus::Failed || outcome.status == UpgradeStatus::Cancelled) {
        qCWarning(archiveLog) << "archive not upgraded:" << QString::fromStdString(outcome.cause);
        return false;
    }
    return true;
}

}  // namespace xiaoxi
