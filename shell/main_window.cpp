#include "shell/main_window.h"

#include <QListWidget>

#include "shell/toolbar_entries.h"
#include "shell/visual_style.h"

namespace xiaoxi {

MainWindow::MainWindow(Prompts& prompts) : prompts_(prompts) {
    buildDesign();
}

MainWindow::~MainWindow() = default;

void MainWindow::initMainWindow() {
    applyFlatStyle(ColourScheme::Green);
    random_.seedRandom();
    checkAllOperators();
}

void MainWindow::checkAllOperators() {
    constexpr int operatorCount = 4;
    for (int i = 0; i < operatorCount; ++i) {
        for (QListWidget* list : operatorLists_) {
            list->item(i)->setCheckState(Qt::Checked);
        }
    }
}

}  // namespace xiaoxi
