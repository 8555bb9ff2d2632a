// The version check as the first creation step, against a local address that
// refuses connections (so the page comes back empty), and its three outcomes.
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "shell/main_window.h"
#include "shell/result_pages.h"
#include "test_services.h"

using namespace xiaoxi;

namespace {

const std::string downloadPage = "http://127.0.0.1/download.html";
const QString question =
    QStringLiteral("有新版本，请重新下载\r\n【确定】转到下载页，【取消】部分功能无法使用");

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

    static VersionCheck realCheck() {
        const std::string page = refusingAddress();
        return [page](VersionCheckActions& actions) {
            return checkForNewVersion(page, downloadPage, actions);
        };
    }

    bool creationStepsRan() const {
        auto* list = window_->findChild<QListWidget*>(QStringLiteral("选择列表框运算符2"));
        return list->item(3)->checkState() == Qt::Checked &&
               window_->resultPages().gridCount() == 1;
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
        start(realCheck());
        QCOMPARE(prompts_.shown, QStringList{question});
        QVERIFY(!visibleWhileAsked_);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(!window_->findChild<QToolBar*>(QStringLiteral("工具条1"))->isVisible());
        QVERIFY(creationStepsRan());
        QVERIFY(desktop_.opened.isEmpty());
        auto* start = window_->findChild<QPushButton*>(QStringLiteral("按钮开始出题"));
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(start->text(), QStringLiteral("结束"));
    }

    void okOpensTheDownloadPageAndCloses() {
        prompts_.nextAnswer = true;
        start(realCheck());
        QCOMPARE(prompts_.shown, QStringList{question});
        QVERIFY(!visibleWhileAsked_);
        QVERIFY(creationStepsRan());
        QTRY_VERIFY(!window_->isVisible());
        QCOMPARE(desktop_.opened, QList<QUrl>{QUrl(QString::fromStdString(downloadPage))});
    }

    void currentVersionShowsNothing() {
        start(testing::currentVersion);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(prompts_.shown.isEmpty());
        QVERIFY(window_->isVisible());
        QVERIFY(window_->findChild<QToolBar*>(QStringLiteral("工具条1"))->isVisible());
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
