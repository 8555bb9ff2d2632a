// The version check as the first creation step and its outcomes: a page
// naming a newer release asks, and OK or Cancel follows; a check that learns
// nothing (no version page, no answer) starts the program as if current.
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "build_settings.h"
#include "shell/main_window.h"
#include "shell/result_pages.h"
#include "test_services.h"
#include "update/update_texts.h"

using namespace xiaoxi;

Q_DECLARE_METATYPE(xiaoxi::VersionCheck)

namespace {

const std::string downloadPage = "http://127.0.0.1/download.html";
const QString question =
    QStringLiteral("有新版本，请重新下载\r\n【确定】转到下载页，【取消】部分功能无法使用");
// How the shell logs a cause of the version check.
const QRegularExpression versionCheckLog(QStringLiteral("^version check: "));

// An address on this machine where nothing listens: a port just given back.
std::string refusingAddress() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/version.html";
}

// The check's own steps after a fetch that read a page naming only a newer release.
VersionCheckOutcome newerReleasePage(VersionCheckActions& actions) {
    return checkPageForVersion("<b>晓溪数学练习1.02</b>", update_texts::versionText, downloadPage,
                               actions);
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private:
    testing::RecordingPrompts prompts_;
    testing::RecordingDesktop desktop_;
    std::unique_ptr<MainWindow> window_;
    bool visibleWhileAsked_ = true;

    void start(VersionCheck check) {
        ShellServices services = testing::quietServices(prompts_, desktop_);
        services.versionCheck = std::move(check);
        window_ = std::make_unique<MainWindow>(services);
        prompts_.whileShown = [this] { visibleWhileAsked_ = window_->isVisible(); };
        window_->initMainWindow();
        window_->layoutMainWindow();
        window_->show();
        QVERIFY(window_->isVisible());
    }

    bool creationStepsRan() const {
        auto* list = window_->findChild<QListWidget*>(QStringLiteral("选择列表框运算符2"));
        return list->item(3)->checkState() == Qt::Checked &&
               window_->resultPages().gridCount() == 1;
    }

    bool toolbarShown() const {
        return window_->findChild<QToolBar*>(QStringLiteral("工具条1"))->isVisible();
    }

    // Asked nothing, opened nothing, and stays open with every creation step done.
    void expectStartedAsCurrent() {
        QCOMPARE(prompts_.shown, QStringList{});
        QVERIFY(desktop_.opened.isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(window_->isVisible());
        QVERIFY(toolbarShown());
        QVERIFY(creationStepsRan());
    }

private slots:
    void init() {
        prompts_ = {};
        desktop_.opened.clear();
        visibleWhileAsked_ = true;
    }

    void cleanup() { window_.reset(); }

    void cancelGoesOnWithoutToolbar() {
        prompts_.nextAnswer = false;
        start(newerReleasePage);
        QCOMPARE(prompts_.shown, QStringList{question});
        QVERIFY(!visibleWhileAsked_);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(!toolbarShown());
        QVERIFY(creationStepsRan());
        QVERIFY(desktop_.opened.isEmpty());
        auto* start = window_->findChild<QPushButton*>(QStringLiteral("按钮开始出题"));
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(start->text(), QStringLiteral("结束"));
    }

    void okOpensTheDownloadPageAndCloses() {
        prompts_.nextAnswer = true;
        start(newerReleasePage);
        QCOMPARE(prompts_.shown, QStringList{question});
        QVERIFY(!visibleWhileAsked_);
        QVERIFY(creationStepsRan());
        QTRY_VERIFY(!window_->isVisible());
        QCOMPARE(desktop_.opened, QList<QUrl>{QUrl(QString::fromStdString(downloadPage))});
    }

    // OK is scripted, so a wrong question would also open a page and close the window.
    void startsAsCurrentWhenNothingIsLearnt_data() {
        QTest::addColumn<VersionCheck>("check");
        // Empty where nothing may be logged.
        QTest::addColumn<QString>("loggedCause");

        QTest::newRow("current version") << VersionCheck(testing::currentVersion) << QString();
        QTest::newRow("no version page") << VersionCheck([](VersionCheckActions& actions) {
            return checkForNewVersion("", downloadPage, actions);
        }) << QString();
        const std::string refused = refusingAddress();
        QTest::newRow("no answer") << VersionCheck([refused](VersionCheckActions& actions) {
            return checkForNewVersion(refused, downloadPage, actions);
        }) << QStringLiteral("Couldn't connect to server");
    }

    void startsAsCurrentWhenNothingIsLearnt() {
        QFETCH(VersionCheck, check);
        QFETCH(QString, loggedCause);
        prompts_.nextAnswer = true;
        if (loggedCause.isEmpty()) {
            QTest::failOnWarning(versionCheckLog);
        } else {
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(versionCheckLog.pattern() + QStringLiteral(".*") +
                                                 QRegularExpression::escape(loggedCause)));
        }
        start(check);
        expectStartedAsCurrent();
    }

    // The program as built, with its own check and addresses.
    void builtInCheckOfABuildWithoutVersionPage() {
        if (build::versionPageUrl[0] != '\0') {
            QSKIP("This build names a version page, which the check would fetch.");
        }
        prompts_.nextAnswer = true;
        QTest::failOnWarning(versionCheckLog);
        start(checkBuiltInVersionPage);
        expectStartedAsCurrent();
    }

    void patternErrorSkipsTheRemainingSteps() {
        start([](VersionCheckActions& actions) {
            return checkPageForVersion("", "(", downloadPage, actions);
        });
        QCOMPARE(prompts_.shown, QStringList{QStringLiteral("表达式创建失败")});
        QVERIFY(!creationStepsRan());
        QCOMPARE(window_->resultPages().gridCount(), 0);
        QTRY_VERIFY(!window_->isVisible());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
