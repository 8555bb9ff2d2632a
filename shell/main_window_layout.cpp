// The proportional layout: the controls follow the window's width, and the
// pages and their grids take the height below the three group boxes. Each
// assignment reads the values the earlier ones wrote.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <array>

#include "shell/decimals_spin_box.h"
#include "shell/live_label.h"
#include "shell/log_grid_view.h"
#include "shell/main_window.h"
#include "shell/result_pages.h"

namespace xiaoxi {

namespace {

// Each column's share of its grid's width, in column order; a 900-pixel grid gives column 1
// trunc(900 × 0.25) = 225 pixels and column 0 trunc(36) = 36.
constexpr std::array<double, columnCount> columnShares = {0.04, 0.25, 0.04, 0.1,  0.08,
                                                          0.13, 0.13, 0.19, 0.04, 0.04};
// Gap between the bottom of the answer area and the pages, and the room left below the pages in
// the frame height.
constexpr int pagesGap = 5;
constexpr int pagesBottomMargin = 30;

// Computed in double precision, then truncated toward zero.
int trunc(double x) {
    return static_cast<int>(x);
}

void setLeft(QWidget* control, int left) {
    control->move(left, control->y());
}

void setWidth(QWidget* control, int width) {
    control->resize(width, control->height());
}

}  // namespace

// W and H come from the frame geometry, title bar and borders included; at W = 900 the answer area
// gets 450, the start area 81 at left trunc(476), the settings area 315 at left trunc(575).
void MainWindow::layoutMainWindow() {
    const QRect outer = frameGeometry();
    const int W = outer.width();
    const int H = outer.height();

    setWidth(answerArea_, trunc(W * 0.5));
    setLeft(startArea_, trunc(W * 0.52 + 8));
    setWidth(startArea_, trunc(W * 0.09));
    setLeft(settingsArea_, trunc(W * 0.63 + 8));
    setWidth(settingsArea_, trunc(W * 0.35));

    // A is read after the answer area's width was set above, so moving these lines earlier would
    // lay out from the old width.
    const int A = answerArea_->width();
    setWidth(questionLabel_, trunc(A * 0.65));
    setLeft(equalsLabel_, trunc(A * 0.65 + 20));
    setLeft(answerBox_, equalsLabel_->x() + equalsLabel_->width());
    setWidth(answerBox_, trunc(A * 0.24));
    setLeft(roundingLabel_, trunc(A * 0.65));
    setLeft(decimalsBox_, roundingLabel_->x() + roundingLabel_->width());

    const int B = startArea_->width();
    setWidth(verdictLabel_, trunc(B * 0.7));
    // Centring in the start area: at B = 81 the verdict gets trunc(56.7) = 56 and left trunc(12.5)
    // = 12.
    setLeft(verdictLabel_, trunc((B - verdictLabel_->width()) / 2.0));
    setLeft(startButton_, trunc((B - startButton_->width()) / 2.0));

    const int S = settingsArea_->width();
    setLeft(minimumLabel_, trunc(S * 0.03));
    setLeft(minimumBoxes_[0], trunc(S * 0.15));
    setLeft(operatorLists_[0], trunc(S * 0.36));
    setLeft(minimumBoxes_[1], trunc(S * 0.47));
    setLeft(operatorLists_[1], trunc(S * 0.68));
    setLeft(minimumBoxes_[2], trunc(S * 0.79));
    // The maximum row copies the lefts of the minimum row, so it must follow the lines that set
    // them.
    setLeft(maximumLabel_, minimumLabel_->x());
    for (int range = 0; range < rangeCount; ++range) {
        setLeft(maximumBoxes_[range], minimumBoxes_[range]->x());
    }

    pages_->move(pages_->x(), answerArea_->y() + answerArea_->height() + pagesGap);
    setWidth(pages_, W);
    // At first layout the pages sit at 40 + 110 + 5 = 155 and, with H = 600, get 600 − 155 − 30 =
    // 415 pixels of height.
    pages_->resize(pages_->width(), H - pages_->y() - pagesBottomMargin);

    layoutGrids();
}

void MainWindow::layoutGrids() {
    // Without its creation steps (a failed start-up check) the window has no grids.
    const int pairs = std::min(resultPages_->pageCount(), resultPages_->gridCount());
    for (int page = 0; page < pairs; ++page) {
        // Grid numbers start at 1 here, page numbers at 0; each grid takes the full size of the
        // pages widget before its columns are shared out.
        LogGridView* grid = resultPages_->grid(page + 1);
        grid->resize(pages_->width(), pages_->height());
        const int w = grid->width();
        std::array<int, columnCount> widths{};
        for (int column = 0; column < columnCount; ++column) {
            widths[column] = trunc(w * columnShares[column]);
        }
        grid->setColumnWidths(widths);
    }
}

}  // namespace xiaoxi
