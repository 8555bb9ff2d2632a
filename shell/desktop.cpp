/*
 * Opens a URL with the desktop's default application through QDesktopServices.
 */
#include "shell/desktop.h"

#include <QDesktopServices>

namespace xiaoxi {

void SystemDesktop::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

}  // namespace xiaoxi
