/*
 * Registers an accessibility factory that gives the main window the Window role. A function-local
 * static makes sure the registration happens only once.
 */
#include "shell/accessible_roles.h"

#include <QAccessibleWidget>

#include "shell/main_window.h"

namespace xiaoxi {

namespace {

// Returns null for every other object, so that Qt falls back to its usual interfaces for them.
QAccessibleInterface* mainWindowAsWindow(const QString& className, QObject* object) {
    if (className == QLatin1String(MainWindow::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void installAccessibleRoles() {
    // The lambda runs only on the first call; later calls skip it, so the factory is not installed
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(mainWindowAsWindow);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace xiaoxi
