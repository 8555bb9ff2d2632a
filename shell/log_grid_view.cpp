/*
 * Builds each result grid as a read-only table over its own practice-log model, with one cell
 * selectable at a time. The vertical header serves as the row-number column, and a label laid over
 * the corner carries the sequence-number heading. The corner label stays hidden until showHeader
 * shows the column titles, and updateGeometries keeps it sized to the two headers each time the
 * view lays them out. The row numbers this class returns and accepts count from 1, while model
 * rows count from 0.
 */
#include "shell/log_grid_view.h"

#include <QHeaderView>
#include <QLabel>

#include "shell/control_design.h"
#include "shell/practice_log_model.h"

namespace xiaoxi {

namespace {

constexpr int cellFontHeight = 14;
constexpr int templateLeft = 440;
constexpr int templateTop = 168;
constexpr int templateWidth = 400;
constexpr int templateHeight = 256;

// The row numbers' width is set by the layout, never measured: measuring asks
// the style for up to two hundred rows after every insertion.
class RowNumberHeader : public QHeaderView {
public:
    explicit RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    // Returning the current width skips the per-row measurement; setColumnWidths sets that width
    // with setFixedWidth.
    QSize sizeHint() const override { return QSize(width(), defaultSectionSize()); }
};

}  // namespace

LogGridView::LogGridView(QWidget* parent)
    : QTableView(parent), model_(new PracticeLogModel(this)), corner_(new QLabel(this)) {
    setVerticalHeader(new RowNumberHeader(this));
    setModel(model_);
    setGeometry(templateLeft, templateTop, templateWidth, templateHeight);
    setFont(songFont(cellFontHeight));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
    }
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font's line height plus six pixels, so every row of a grid has the
    // same height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->hide();

    corner_->setText(QString::fromUtf8(headerTexts()[columnIndex(Column::SeqNo)].data()));
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);
    corner_->hide();
}

void LogGridView::showHeader() {
    horizontalHeader()->show();
    corner_->show();
    updateGeometries();
}

int LogGridView::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : -1;
}

void LogGridView::setCurrentCell(int row, Column column) {
    // Row 1 maps to model row 0, and the Column is turned into the model's own column number.
    const QModelIndex cell = model_->index(row - 1, PracticeLogModel::modelColumn(column));
    setCurrentIndex(cell);
    scrollTo(cell);
}

void LogGridView::setColumnWidths(const std::array<int, columnCount>& widths) {
    // widths[0] sizes the row-number header and widths[k] sizes model column k - 1, so the loop
    // starts at 1.
    verticalHeader()->setFixedWidth(widths[0]);
    for (int column = 1; column < columnCount; ++column) {
        horizontalHeader()->resizeSection(column - 1, widths[column]);
    }
    updateGeometries();
}

void LogGridView::updateGeometries() {
    QTableView::updateGeometries();
    const int frame = frameWidth();
    // The corner label covers exactly the area where the two headers meet, inside the frame.
    corner_->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
}

}  // namespace xiaoxi
