// A running program asked to come to the front: its window is shown again,
// restored from the task bar when minimised.
#include <QTest>
#include <QWidget>

#include "shell/window_front.h"

using namespace xiaoxi;

class WindowFrontTest : public QObject {
    Q_OBJECT

private slots:
    void minimisedWindowIsRestored() {
        QWidget window;
        window.showMinimized();
        QVERIFY(window.isMinimized());
        bringWindowToFront(window);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void maximisedWindowStaysMaximised() {
        QWidget window;
        window.showMaximized();
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
        bringWindowToFront(window);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isMaximized());
    }

    void hiddenWindowIsShown() {
        QWidget window;
        bringWindowToFront(window);
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(WindowFrontTest)
#include "window_front_test.moc"
