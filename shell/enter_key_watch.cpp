/*
 * Filters the watched control's key events and emits entered on an Enter release only when the
 * matching press was seen there too. Losing the focus forgets a press.
 */
#include "shell/enter_key_watch.h"

#include <QKeyEvent>
#include <QWidget>

namespace xiaoxi {

namespace {

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

EnterKeyWatch::EnterKeyWatch(QWidget* control) : QObject(control) {
    control->installEventFilter(this);
}

bool EnterKeyWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat presses and releases are skipped, so holding Enter down emits only once.
        if (isEnterKey(key->key()) && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                pressedHere_ = true;
            } else if (pressedHere_) {
                pressedHere_ = false;
                emit entered();
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        pressedHere_ = false;
    }
    // The event is passed on, so the control still handles Enter itself.
    return QObject::eventFilter(watched, event);
}

}  // namespace xiaoxi
