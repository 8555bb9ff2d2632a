// Deals with every window that opens while a watch lives. Opening a modal
// window blocks the test, so the watch acts on it from a timer; whatever the
// action leaves open is closed afterwards, so that a failed check inside the
// action can never leave the test waiting, and a window that should not have
// opened (or should have been modal and is not) is counted instead of blocking.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace xiaoxi::testing {

class ModalWatch {
public:
    using Action = std::function<void(QWidget*)>;

    explicit ModalWatch(Action act = {}) : act_(std::move(act)) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                shownBefore_.insert(window);
            }
        }
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { deal(); });
        poll_.start(5);
    }

    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // How many windows have opened so far.
    int opened() const { return opened_; }

private:
    QWidget* openedWindow() const {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            return modal;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = window->windowType();
            if (window->isVisible() && !shownBefore_.contains(window) && type != Qt::ToolTip &&
                type != Qt::Popup) {
                return window;
            }
        }
        return nullptr;
    }

    void deal() {
        QWidget* modal = openedWindow();
        // The action may spin the event loop; no window is dealt with twice at once.
        if (busy_ || modal == nullptr) {
            return;
        }
        busy_ = true;
        ++opened_;
        QPointer<QWidget> guard(modal);
        // Focus moves only inside the active window. A desktop activates a window
        // that opens; the offscreen platform leaves that to the program.
        modal->activateWindow();
        if (!QTest::qWaitFor([&] { return guard && guard->isActiveWindow(); })) {
            qWarning("the modal window never became active; focus checks cannot hold");
        }
        if (act_ && guard) {
            act_(modal);
        }
        if (guard && guard->isVisible()) {
            guard->close();
        }
        busy_ = false;
    }

    Action act_;
    QSet<QWidget*> shownBefore_;
    QTimer poll_;
    int opened_ = 0;
    bool busy_ = false;
};

// For a test's clean-up: every window it opened has been closed again.
inline void checkNoWindowLeftOpen() {
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
}

}  // namespace xiaoxi::testing
