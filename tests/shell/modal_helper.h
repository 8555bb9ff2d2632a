// Deals with the next modal window from a timer, since opening it blocks the test.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace xiaoxi::testing {

inline void whenModalOpens(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

inline void closeNextModal() {
    whenModalOpens([](QWidget* modal) { modal->close(); });
}

}  // namespace xiaoxi::testing
