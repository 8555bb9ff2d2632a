#include "shell/main_window.h"

#include <QListWidget>
#include <QResizeEvent>
#include <QToolBar>

#include "shell/log_grid_view.h"
#include "shell/result_pages.h"
#include "shell/toolbar_entries.h"
#include "shell/ui_texts.h"
#include "shell/visual_style.h"
#include "shell/window_version_actions.h"

namespace xiaoxi {

namespace {

constexpr int gridLeft = 0;
constexpr int gridTop = 178;

}  // namespace

MainWindow::MainWindow(ShellServices services)
    : services_(std::move(services)), prompts_(services_.prompts), questionMaker_(*this, random_) {
    buildDesign();
}

MainWindow::~MainWindow() = default;

void MainWindow::initMainWindow() {
    WindowVersionActions versionActions(prompts_, services_.desktop, *this, *toolbar_);
    if (services_.versionCheck(versionActions).skipRemainingSteps) {
        return;
    }
    applyFlatStyle(ColourScheme::Green);
    random_.seedRandom();
    checkAllOperators();
    makePracticeGrid();
    setupHeader();
}

void MainWindow::checkAllOperators() {
    for (int i = 0; i < operatorCount; ++i) {
        for (QListWidget* list : operatorLists_) {
            list->item(i)->setCheckState(Qt::Checked);
        }
    }
}

void MainWindow::makePracticeGrid() {
    const int entry = resultPages_->appendGrid();
    LogGridView* practice = resultPages_->grid(entry);
    practice->move(gridLeft, gridTop);
    resultPages_->showGrid(entry);
}

void MainWindow::setupHeader() {
    for (int entry = 1; entry <= resultPages_->gridCount(); ++entry) {
        LogGridView* grid = resultPages_->grid(entry);
        grid->showHeader();
        grid->move(gridLeft, gridTop);
    }
}

LogGridView* MainWindow::addResultPage() {
    const int page = resultPages_->pageCount();
    resultPages_->addPage(texts::searchPagePrefix + QString::number(page));
    resultPages_->setCurrentPage(page);
    const int entry = resultPages_->appendGrid();
    setupHeader();
    layoutGrids();
    resultPages_->showGrid(entry);
    resultPages_->setPageEntriesEnabled(false);
    return resultPages_->grid(entry);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutMainWindow();
}

}  // namespace xiaoxi
