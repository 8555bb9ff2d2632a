// One grid of the window: a table view over its own practice-log model, with
// the heading "序号" in the corner above the row numbers.
#pragma once

#include <QTableView>

#include "archive/practice_log.h"

class QLabel;

namespace xiaoxi {

class PracticeLogModel;

class LogGridView : public QTableView {
public:
    // Every grid, the hidden template included, is made from this one design.
    explicit LogGridView(QWidget* parent);

    PracticeLogModel& model() const { return *model_; }

    // Shows the header row with its titles.
    void showHeader();

    // The grid row of the current cell: 1 for the top data row, -1 when there is none.
    int currentRow() const;

    // Makes a cell current and scrolls it into view.
    void setCurrentCell(int row, Column column);

    // Column widths in pixels, set exactly; index 0 is the heading column.
    void setColumnWidths(const std::array<int, columnCount>& widths);

protected:
    void updateGeometries() override;

private:
    PracticeLogModel* model_;
    QLabel* corner_;
};

}  // namespace xiaoxi
