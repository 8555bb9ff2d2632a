/*
 * Provides the default implementations that ShellServices starts with: the local clock, the
 * version check against the build's own addresses, and a save dialog. It also supplies
 * refusingArchive, which wraps any save chooser so that picking the archive file counts as no
 * choice.
 */
#include "shell/shell_services.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>
#include <utility>

#include "build_settings.h"
#include "shell/prompts.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

LocalDateTime readLocalClock() {
    // Date and time are taken from one currentDateTime call, so a read across midnight cannot pair
    // one day's date with the next day's time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

VersionCheckOutcome checkBuiltInVersionPage(VersionCheckActions& actions) {
    return checkForNewVersion(build::versionPageUrl, build::downloadPageUrl, actions);
}

// chooser and archivePath are held by value and prompts by reference, so prompts must outlive the
// returned chooser.
SaveFileChooser refusingArchive(SaveFileChooser chooser, QString archivePath, Prompts& prompts) {
    return [chooser = std::move(chooser), archivePath = std::move(archivePath), &prompts](
               QWidget* parent, const QString& caption, const QString& suggestedName,
               const QString& filter) {
        const QString chosen = chooser(parent, caption, suggestedName, filter);
        // The same file under any name, a link included.
        std::error_code ignored;
        // equivalent compares the files themselves, so another spelling or a link to the archive
        // is caught. A path that does not exist yet sets the ignored error, and equivalent returns
        // false, so a new file passes.
        if (!chosen.isEmpty() &&
            std::filesystem::equivalent(QFile::encodeName(chosen).toStdString(),
                                        QFile::encodeName(archivePath).toStdString(), ignored)) {
            prompts.inform(texts::savingOverArchive);
            // An empty path means the same as a cancelled dialog, so callers simply stop.
            return QString();
        }
        return chosen;
    };
}

QString chooseSaveFileByDialog(QWidget* parent, const QString& caption,
                               const QString& suggestedName, const QString& filter) {
    // A dialog object is used rather than the static helper so that a default suffix can be set.
    QFileDialog dialog(parent, caption, suggestedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets the filter's, so "名单" becomes "名单.csv".
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    if (suffix.hasMatch()) {
        dialog.setDefaultSuffix(suffix.captured(1));
    }
    // A rejected dialog, or one with no selection, gives an empty QString, the same as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace xiaoxi
