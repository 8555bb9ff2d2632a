/*
 * Opens the help file with the desktop's default viewer when the path is a regular file, and
 * otherwise tells the user that the help is missing.
 */
#include "shell/help_file.h"

#include <QFileInfo>
#include <QUrl>

#include "shell/desktop.h"
#include "shell/prompts.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

void openHelpFile(const QString& path, Desktop& desktop, Prompts& prompts) {
    if (QFileInfo(path).isFile()) {
        desktop.open(QUrl::fromLocalFile(path));
    } else {
        prompts.inform(texts::helpMissing);
    }
}

}  // namespace xiaoxi
