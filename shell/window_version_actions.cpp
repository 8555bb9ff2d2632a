#include "shell/window_version_actions.h"

#include <QUrl>
#include <QWidget>

#include "shell/desktop.h"
#include "shell/prompts.h"

namespace xiaoxi {

bool WindowVersionActions::askOkCancel(const std::string& text) {
    return prompts_.confirm(QString::fromStdString(text));
}

void WindowVersionActions::inform(const std::string& text) {
    prompts_.inform(QString::fromStdString(text));
}

void WindowVersionActions::openAddress(const std::string& url) {
    desktop_.open(QUrl(QString::fromStdString(url)));
}

void WindowVersionActions::requestClose() {
    // Queued, so the window closes once the event loop runs, after it has been shown.
    QMetaObject::invokeMethod(&window_, &QWidget::close, Qt::QueuedConnection);
}

void WindowVersionActions::hideToolbar() {
    toolbar_.hide();
}

}  // namespace xiaoxi
