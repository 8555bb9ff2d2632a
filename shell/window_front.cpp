/*
 * Brings a window back before the user, then lifts any active modal dialog above it.
 */
#include "shell/window_front.h"

#include <QApplication>
#include <QWidget>

namespace xiaoxi {

void bringWindowToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    // This runs last, so a blocking dialog ends up above the window.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

}  // namespace xiaoxi
