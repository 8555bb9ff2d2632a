/*
 * Runs the two CSV exports. Each asks the chooser for a target, starting in the folder of the last
 * choice (the documents folder at first), gives the archive layer local file paths, and reports
 * the outcome. The archive export passes a progress callback: it makes the dialog on its first
 * call, maps done of total onto a fixed step range, processes pending events and returns false
 * once the user cancels. report logs the cause of every failure under the archive category and
 * shows a message for every status except a cancel.
 */
#include "shell/export_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include <memory>

#include "archive/csv_export.h"
#include "shell/log_categories.h"
#include "shell/prompts.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

const QString exportTitle = QStringLiteral("导出");
const QString csvFilter = QStringLiteral("CSV 文件 (*.csv)");
const QString csvSuffix = QStringLiteral("csv");
const QString exportingArchive = QStringLiteral("正在导出存档，请稍候……");
const QString exportDone = QStringLiteral("导出完成：%1");
const QString exportOpenFailed = QStringLiteral("保存题库 打开失败，无法导出");
const QString exportReadFailed = QStringLiteral("保存题库 读取失败，无法导出");
const QString exportOverArchive = QStringLiteral("不能导出到存档文件本身，请换一个文件名");
const QString exportWriteFailed =
    QStringLiteral("导出失败，没有写成文件，请检查磁盘空间或文件权限后再试");

// The dialog counts in steps of its own: a record count need not fit its int range.
constexpr int kProgressSteps = 1000;

std::string localPath(const QString& path) {
    // QFile::encodeName gives the path in the local file-system encoding, so names with Chinese
    // characters reach the archive layer as the system expects them.
    return QFile::encodeName(path).toStdString();
}

int progressStep(std::int64_t done, std::int64_t total) {
    // 250 of 1000 records gives 250 * 1000 / 1000 = 250, and 3 of 7 gives 3000 / 7 = 428. The
    // product is computed in 64 bits before the cast. A total of 0 or less counts as finished.
    return total > 0 ? static_cast<int>(done * kProgressSteps / total) : kProgressSteps;
}

// Empty when cancelled: the user asked for it and needs no word.
QString outcomeMessage(const ExportOutcome& outcome, const QString& target) {
    switch (outcome.status) {
        case ExportStatus::Written:
            return exportDone.arg(QFileInfo(target).fileName());
        case ExportStatus::Cancelled:
            return {};
        case ExportStatus::OpenFailed:
            return exportOpenFailed;
        case ExportStatus::ReadFailed:
            return exportReadFailed;
        case ExportStatus::TargetIsArchive:
            return exportOverArchive;
        case ExportStatus::WriteFailed:
            return exportWriteFailed;
    }
    // Reached only for a status value outside the listed cases.
    return {};
}

}  // namespace

ExportCommands::ExportCommands(QWidget* parent, Prompts& prompts, QString archivePath,
                               SaveFileChooser chooseFile)
    : parent_(parent),
      prompts_(prompts),
      archivePath_(std::move(archivePath)),
      chooseFile_(std::move(chooseFile)),
      lastFolder_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {}

QString ExportCommands::chooseTarget(const QString& suggestedName) {
    const QString chosen =
        chooseFile_(parent_, exportTitle, QDir(lastFolder_).filePath(suggestedName), csvFilter);
    if (!chosen.isEmpty()) {
        lastFolder_ = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

void ExportCommands::exportGrid(const PracticeLog& log, const QString& pageTitle) {
    const QString target = chooseTarget(pageTitle + QLatin1Char('.') + csvSuffix);
    if (target.isEmpty()) {
        return;
    }
    const ExportOutcome outcome = exportLogCsv(log, localPath(target), localPath(archivePath_));
    report(outcome, target);
}

void ExportCommands::exportArchive() {
    const QString target =
        chooseTarget(QFileInfo(archivePath_).completeBaseName() + QLatin1Char('.') + csvSuffix);
    if (target.isEmpty()) {
        return;
    }
    // The dialog is made on the first progress call, so an export that never calls back shows
    // none. Resetting it before report closes it before any message appears.
    std::unique_ptr<QProgressDialog> dialog;
    const ExportOutcome outcome = exportArchiveCsv(
        localPath(archivePath_), localPath(target),
        [this, &dialog](std::int64_t done, std::int64_t total) {
            if (!dialog) {
                dialog = std::make_unique<QProgressDialog>(exportingArchive, texts::cancelButton, 0,
                                                           kProgressSteps, parent_);
                dialog->setWindowTitle(texts::windowTitle);
                dialog->setWindowModality(Qt::ApplicationModal);
                dialog->setMinimumDuration(0);
            }
            dialog->setValue(progressStep(done, total));
            // Processing events here keeps the window painting and lets the Cancel click reach the
            // dialog before wasCanceled is read.
            QCoreApplication::processEvents();
            return !dialog->wasCanceled();
        });
    dialog.reset();
    report(outcome, target);
}

void ExportCommands::report(const ExportOutcome& outcome, const QString& target) {
    if (outcome.status != ExportStatus::Written && outcome.status != ExportStatus::Cancelled) {
        qCWarning(archiveLog) << "export not written:" << QString::fromStdString(outcome.cause);
    }
    if (const QString message = outcomeMessage(outcome, target); !message.isEmpty()) {
        prompts_.inform(message);
    }
}

}  // namespace xiaoxi
