/*
 * Keeps the tab pages of the lower window and a parallel list of grids in step, with grid entry
 * k+1 belonging to page k. Header presses reach onPageClicked through the tab bar's event filter
 * before the tab widget reacts, and the keyboard shortcuts go through clickPage. In both cases the
 * toolbar entries are switched, the page's grid is shown, and a result page that is clicked while
 * already current is closed. Grids are children of gridParent_, not of the pages, so they are
 * shown and hidden here.
 */
#include "shell/result_pages.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include "shell/control_design.h"
#include "shell/log_grid_view.h"
#include "shell/toolbar_entries.h"
#include "shell/ui_texts.h"

namespace xiaoxi {

namespace {

constexpr int practicePage = 0;
constexpr int firstPageEntry = 1;
constexpr int lastPageEntry = 14;

}  // namespace

ResultPages::ResultPages(QTabWidget* pages, QWidget* gridParent, ToolbarEntries& entries)
    : QObject(pages), pages_(pages), gridParent_(gridParent), entries_(entries) {
    // The click must be seen before the page control changes page, and a close must
    // keep it from changing at all; the keyboard would change pages behind the grids' back.
    pages_->tabBar()->installEventFilter(this);
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The headers' clicks from the keyboard instead: the page after or
    // before, and closing the result page shown.
    const auto step = [this](int by) {
        // Adding pageCount before the modulo keeps the index non-negative. On page 0 of 3 pages, a
        // step of -1 gives (0 - 1 + 3) % 3 = 2, the last page.
        clickPage((currentPage() + by + pageCount()) % pageCount());
    };
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), pages_, [step] { step(1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), pages_, [step] { step(-1); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), pages_, [this] {
        // Closing goes through clickPage on the current page, which onPageClicked turns into a
        // close.
        if (currentPage() != practicePage) {
            clickPage(currentPage());
        }
    });
}

int ResultPages::pageCount() const {
    return pages_->count();
}

int ResultPages::addPage(const QString& title) {
    return pages_->addTab(new QWidget(pages_), title);
}

int ResultPages::currentPage() const {
    return pages_->currentIndex();
}

void ResultPages::setCurrentPage(int page) {
    pages_->setCurrentIndex(page);
}

int ResultPages::appendGrid() {
    // The grid is placed on gridParent_, not inside a page, and stays hidden until showGrid is
    // called for its entry.
    auto* added = new LogGridView(gridParent_);
    added->hide();
    added->raise();
    grids_.append(added);
    // Entry numbers start at 1. The first grid appended is the practice grid, and every later one
    // gets the search-results name.
    const int entry = grids_.size();
    nameControl(added, QStringLiteral("高级表格1_%1").arg(entry),
                entry == 1 ? texts::practiceLogName : texts::searchResultsName);
    connect(added, &QAbstractItemView::doubleClicked, this,
            [this, added] { emit gridDoubleClicked(grids_.indexOf(added) + 1); });
    return entry;
}

void ResultPages::showGrid(int entry) {
    grid(entry)->show();
}

void ResultPages::hideAllGrids() {
    for (LogGridView* each : grids_) {
        each->hide();
    }
}

void ResultPages::setPageEntriesEnabled(bool enabled) {
    for (int entry = firstPageEntry; entry <= lastPageEntry; ++entry) {
        if (enabled) {
            entries_.removeState(entry, entry_state::disabled);
        } else {
            entries_.addState(entry, entry_state::disabled);
        }
    }
}

// The page's grid is shown before the close check. Clicking page 2 from page 0 only shows grid 3
// and lets the tab change, while clicking page 2 when it is already current closes it.
bool ResultPages::onPageClicked(int page) {
    setPageEntriesEnabled(page == practicePage);
    hideAllGrids();
    showGrid(page + 1);
    if (page == currentPage() && page != practicePage) {
        closeResultPage(page);
        return true;
    }
    return false;
}

void ResultPages::closeResultPage(int page) {
    hideAllGrids();
    QWidget* pageWidget = pages_->widget(page);
    pages_->removeTab(page);
    delete pageWidget;
    // List index page is entry page+1, so taking it out keeps each later page paired with its
    // grid.
    LogGridView* closed = grids_.takeAt(page);
    closed->deleteLater();
    // A close always returns to the practice page. The toolbar entries come back only once no
    // result page is left.
    setCurrentPage(practicePage);
    showGrid(1);
    if (pageCount() == 1) {
        setPageEntriesEnabled(true);
    }
}

void ResultPages::clickPage(int page) {
    if (!onPageClicked(page)) {
        setCurrentPage(page);
    }
}

bool ResultPages::eventFilter(QObject* watched, QEvent* event) {
    // The wheel would change pages behind the grids' back, as the keyboard would.
    if (event->type() == QEvent::Wheel) {
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    const int page = pages_->tabBar()->tabAt(press->position().toPoint());
    // Only a left press on a header is handled. Other buttons, and presses beside the tabs where
    // tabAt gives -1, go on to the tab bar.
    if (press->button() != Qt::LeftButton || page < 0) {
        return false;
    }
    // Returning true swallows the press, so the tab bar never switches to a page that was just
    // closed.
    return onPageClicked(page);
}

}  // namespace xiaoxi
