// The start-up upgrade of a first-layout archive, with its progress dialog.
#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "../archive/archive_test_support.h"
#include "archive/archive_schema.h"
#include "archive/archive_store.h"
#include "progress_dialog_watch.h"
#include "shell/archive_upgrade.h"

using namespace xiaoxi;

namespace {

using testing::ProgressDialogWatch;

std::vector<ArchiveRecord> someRecords() {
    std::vector<ArchiveRecord> records;
    for (int i = 0; i < 2000; ++i) {
        records.push_back({"1＋" + std::to_string(i), "1", "×", "2013年5月7日", "8时", "r"});
    }
    return records;
}

std::optional<std::int64_t> layoutOf(const std::string& path) {
    return testing_support::readInteger(path, "PRAGMA user_version");
}

}  // namespace

class ArchiveUpgradeTest : public QObject {
    Q_OBJECT

private slots:
    void firstLayoutIsUpgradedWithProgressShown() {
        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("保存题库.edb")).toStdString();
        QVERIFY(testing_support::makeFirstLayoutArchive(path, someRecords()));
        ProgressDialogWatch watch;
        upgradeArchiveAtStart(nullptr, QString::fromStdString(path));
        // The first-layout archive must bring up exactly one progress dialog.
        QCOMPARE(watch.shown, 1);
        QCOMPARE(layoutOf(path), std::optional<std::int64_t>(archive_schema::schemaVersion));
        // Every record survives the upgrade, in the same order and with the same fields.
        QCOMPARE(testing_support::readAllRecords(path), std::optional(someRecords()));
    }

    void newestLayoutShowsNothing() {
        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("保存题库.edb")).toStdString();
        QCOMPARE(createEmptyArchive(path), CreateArchiveResult::Created);
        ProgressDialogWatch watch;
        upgradeArchiveAtStart(nullptr, QString::fromStdString(path));
        // An archive already in the newest layout brings up no dialog at all.
        QCOMPARE(watch.shown, 0);
    }

    void cancelledUpgradeLeavesTheFileAsItWas() {
        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("保存题库.edb")).toStdString();
        QVERIFY(testing_support::makeFirstLayoutArchive(path, someRecords()));
        const std::string before = testing_support::fileBytes(path);
        // The callback cancels the dialog it is handed straight away.
        ProgressDialogWatch watch([](QProgressDialog* dialog) { dialog->cancel(); });
        upgradeArchiveAtStart(nullptr, QString::fromStdString(path));
        QCOMPARE(watch.shown, 1);
        // After the cancel the layout number stays 1 and the file's bytes match the copy taken
        // before.
        QCOMPARE(layoutOf(path), std::optional<std::int64_t>(1));
        QVERIFY(testing_support::fileBytes(path) == before);
    }

    // A cancel that comes with the last step still counts: the dialog must
    // not forget it when it reaches its end.
    void cancelAtTheLastStepLeavesTheFileAsItWas() {
        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("保存题库.edb")).toStdString();
        QVERIFY(testing_support::makeFirstLayoutArchive(path, someRecords()));
        const std::string before = testing_support::fileBytes(path);
        ProgressDialogWatch watch([](QProgressDialog* dialog) {
            // The cancel waits for the bar to reach its maximum, so it lands with the final step
            // rather than before it.
            auto* bar = dialog->findChild<QProgressBar*>();
            QObject::connect(bar, &QProgressBar::valueChanged, dialog, [dialog, bar](int value) {
                if (value == bar->maximum()) {
                    dialog->cancel();
                }
            });
        });
        upgradeArchiveAtStart(nullptr, QString::fromStdString(path));
        QVERIFY(watch.shown >= 1);
        QCOMPARE(layoutOf(path), std::optional<std::int64_t>(1));
        QVERIFY(testing_support::fileBytes(path) == before);
    }
};

QTEST_MAIN(ArchiveUpgradeTest)
#include "archive_upgrade_test.moc"
